/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "licenseentry.h"

#include "utils/logger.h"
#include "utils/variant.h"

// Turns one configuration map into a LicenseEntry. The constructor copies the fields, then looks
// the type text up in a name table that is built on the first call and shared by all entries.
const SelvaneUtils::NamedEnumTable< LicenseEntry::Type >&
LicenseEntry::typeNames()
{
    static const SelvaneUtils::NamedEnumTable< Type > names {
        { QStringLiteral( "software" ), Software },   { QStringLiteral( "driver" ), Driver },
        { QStringLiteral( "gpudriver" ), GpuDriver }, { QStringLiteral( "browserplugin" ), BrowserPlugin },
        { QStringLiteral( "codec" ), Codec },         { QStringLiteral( "package" ), Package }
    };
    return names;
}

LicenseEntry::LicenseEntry( const QVariantMap& conf )
{
    // Returning here leaves the defaults in place, so id stays empty and isValid() gives false.
    // This checks that the keys are present, not their values: an empty name passes.
    if ( !conf.contains( QStringLiteral( "id" ) ) || !conf.contains( QStringLiteral( "name" ) )
         || !conf.contains( QStringLiteral( "url" ) ) )
    {
        return;
    }

    id = conf.value( QStringLiteral( "id" ) ).toString();
    prettyName = conf.value( QStringLiteral( "name" ) ).toString();
    prettyVendor = conf.value( QStringLiteral( "vendor" ) ).toString();
    url = QUrl( conf.value( QStringLiteral( "url" ) ).toString(), QUrl::TolerantMode );
    required = SelvaneUtils::getBool( conf, QStringLiteral( "required" ), false );

    const QString typeText = conf.value( QStringLiteral( "type" ), QStringLiteral( "software" ) ).toString();
    bool ok = false;
    type = typeNames().find( typeText, ok );
    // No fallback is assigned: for an unknown name such as "firmware" find() has already returned
    // Software.
    if ( !ok )
    {
        cWarning() << "License entry" << id << "has unknown type" << typeText << "(using 'software')";
    }
}

bool
LicenseEntry::isLocal() const
{
    return url.isLocalFile();
}
