/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "loopdevice.h"

#include "core/kpmhelpers.h"

#include <kpmcore/backend/corebackend.h>
#include <kpmcore/backend/corebackendmanager.h>
#include <kpmcore/core/device.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

LoopDevice::LoopDevice( int sizeMiB )
{
    if ( !m_dir.isValid() )
    {
        m_error = QStringLiteral( "no temporary directory" );
        return;
    }
    // The name ends in .img: the test rig sweeps such images when a test crashed.
    const QString image = m_dir.filePath( QStringLiteral( "disk.img" ) );
    QFile file( image );
    if ( !file.open( QIODevice::WriteOnly ) || !file.resize( qint64( sizeMiB ) * 1024 * 1024 ) )
    {
        m_error = QStringLiteral( "cannot create image %1" ).arg( image );
        return;
    }
    file.close();
    int code = -1;
    const QString node
        = TestRig::run( { QStringLiteral( "losetup" ), QStringLiteral( "--find" ), QStringLiteral( "--show" ),
                          QStringLiteral( "--partscan" ), image },
                        &code )
              .trimmed();
    if ( code != 0 || !node.startsWith( QStringLiteral( "/dev/loop" ) ) )
    {
        m_error = QStringLiteral( "losetup failed" );
        return;
    }
    m_node = node;
}

LoopDevice::~LoopDevice()
{
    if ( m_node.isEmpty() )
    {
        return;
    }
    // Without partx -d the kernel keeps the partitions registered after detaching.
    TestRig::run( { QStringLiteral( "partx" ), QStringLiteral( "-d" ), m_node } );
    TestRig::run( { QStringLiteral( "losetup" ), QStringLiteral( "-d" ), m_node } );
}

QString
LoopDevice::partitionNode( int number ) const
{
    return m_node + QStringLiteral( "p" ) + QString::number( number );
}

namespace TestRig
{

QString
skipReason()
{
    if ( qEnvironmentVariableIsEmpty( "DBUS_SYSTEM_BUS_ADDRESS" ) )
    {
        return QStringLiteral( "needs the test rig's private system bus (run through scripts/test-rig.sh)" );
    }
    if ( geteuid() != 0 )
    {
        return QStringLiteral( "needs root" );
    }
    if ( !QFileInfo::exists( QStringLiteral( "/dev/loop-control" ) ) )
    {
        return QStringLiteral( "needs loop devices" );
    }
    return QString();
}

bool
initKpmcore()
{
    return KPMHelpers::initKPMcore();
}

Device*
scan( const QString& node )
{
    if ( !initKpmcore() )
    {
        return nullptr;
    }
    return CoreBackendManager::self()->backend()->scanDevice( node );
}

QString
run( const QStringList& args, int* exitCode, const QByteArray& input )
{
    QProcess process;
    process.setProcessChannelMode( QProcess::SeparateChannels );
    process.start( args.first(), args.mid( 1 ) );
    if ( !process.waitForStarted( 10000 ) )
    {
        if ( exitCode )
        {
            *exitCode = -1;
        }
        return QString();
    }
    if ( !input.isEmpty() )
    {
        process.write( input );
    }
    process.closeWriteChannel();
    process.waitForFinished( 120000 );
    if ( exitCode )
    {
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    return QString::fromLocal8Bit( process.readAllStandardOutput() );
}

void
allowDevices( const QStringList& nodes )
{
    qputenv( "SELVANE_TEST_DEVICES", nodes.join( ' ' ).toLocal8Bit() );
}

}  // namespace TestRig
