/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "utils/translation.h"

#include "utils/logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTranslator>

namespace
{
// Guarded: the translators are children of the caller's object and may die with it.
QPointer< QTranslator > s_brandingTranslator;
// Kept apart from the branding translator, because a call may replace this one and leave the other
// installed.
QPointer< QTranslator > s_translator;
QString s_translatorLocaleName;

// Takes a heap object that nothing else deletes except its parent. If the old translator died with
// its parent, the guarded pointer is null and the removal is skipped.
void
replaceTranslator( QPointer< QTranslator >& current, QTranslator* replacement )
{
    if ( current )
    {
        QCoreApplication::removeTranslator( current );
        delete current;
    }
    QCoreApplication::installTranslator( replacement );
    current = replacement;
}

QString
translationLocaleName( const QLocale& locale )
{
    // QLocale::name() leaves out the script, so Serbian in Latin and in Cyrillic would both be
    // "sr_RS" and load the same file.
    if ( locale.language() == QLocale::Serbian && locale.script() == QLocale::LatinScript )
    {
        return QStringLiteral( "sr@latin" );
    }
    QString name = locale.name();
    name.replace( QLatin1Char( '-' ), QLatin1Char( '_' ) );
    if ( name == QLatin1String( "C" ) )
    {
        name = QStringLiteral( "en" );
    }
    return name;
}
}  // namespace

namespace SelvaneUtils
{

// Qt asks the translator installed last first, so the application's texts come before the
// branding's where both translate the same source text.
void
installTranslator( const QLocale& locale, const QString& brandingTranslationsPrefix, QObject* parent )
{
    const QString localeName = translationLocaleName( locale );
    cDebug() << "Looking for translations for" << localeName;

    if ( !brandingTranslationsPrefix.isEmpty() )
    {
        const int lastSeparator = brandingTranslationsPrefix.lastIndexOf( QLatin1Char( '/' ) );
        // A prefix without a separator names files in the working directory.
        const QString directory = lastSeparator < 0 ? QString() : brandingTranslationsPrefix.left( lastSeparator );
        // Without a separator the index is -1, so mid( 0 ) takes the whole prefix: "brand" stays
        // "brand".
        const QString fileBase = brandingTranslationsPrefix.mid( lastSeparator + 1 );
        // If the directory is missing, the earlier branding translator stays installed.
        if ( QDir( directory ).exists() )
        {
            auto* translator = new QTranslator( parent );
            if ( translator->load( locale, fileBase, QStringLiteral( "_" ), directory ) )
            {
                cDebug() << Logger::SubEntry << "Branding using locale:" << localeName;
            }
            else
            {
                cDebug() << Logger::SubEntry << "Branding using default, system locale not found:" << localeName;
                // Whether English is there does not matter: untranslated texts stay English.
                (void) translator->load( brandingTranslationsPrefix + QStringLiteral( "en" ) );
            }
            replaceTranslator( s_brandingTranslator, translator );
        }
    }

    auto* translator = new QTranslator( parent );
    // load() shortens the name at "_" until a file fits, so "de_AT" can end at "selvane_de" before
    // English is tried.
    if ( translator->load( QStringLiteral( ":/lang/selvane_" ) + localeName ) )
    {
        cDebug() << Logger::SubEntry << "Selvane using locale:" << localeName;
    }
    else
    {
        cDebug() << Logger::SubEntry << "Selvane using default, system locale not found:" << localeName;
        (void) translator->load( QStringLiteral( ":/lang/selvane_en" ) );
    }
    // Done even when nothing could be loaded, so texts of the previous language do not linger.
    replaceTranslator( s_translator, translator );

    // Records the locale asked for, even when the English fallback was used.
    s_translatorLocaleName = localeName;
}

QString
translatorLocaleName()
{
    return s_translatorLocaleName;
}

}  // namespace SelvaneUtils
