/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "alloweddevices.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace SelvaneUtils
{
namespace Partition
{

// Reads a list of device nodes from the environment and checks nodes against it. isDeviceAllowed()
// reads the variable afresh on each call and passes both sides through canonicalNode() before
// comparing them.
QStringList
allowedDevices()
{
    const QString value = QString::fromLocal8Bit( qgetenv( "SELVANE_TEST_DEVICES" ) );
    return value.split( QRegularExpression( QStringLiteral( "[\\s,:]+" ) ), Qt::SkipEmptyParts );
}

QString
canonicalNode( const QString& node )
{
    const QString canonical = QFileInfo( node ).canonicalFilePath();
    // canonicalFilePath() is empty for a missing node; the cleaned path still allows a comparison
    // by name.
    return canonical.isEmpty() ? QDir::cleanPath( node ) : canonical;
}

bool
isDeviceAllowed( const QString& deviceNode )
{
    const QStringList allowed = allowedDevices();
    if ( allowed.isEmpty() )
    {
        return true;
    }
    // Once a list is set, an empty node is refused.
    if ( deviceNode.isEmpty() )
    {
        return false;
    }
    const QString node = canonicalNode( deviceNode );
    for ( const auto& a : allowed )
    {
        if ( canonicalNode( a ) == node )
        {
            return true;
        }
    }
    return false;
}

}  // namespace Partition
}  // namespace SelvaneUtils
