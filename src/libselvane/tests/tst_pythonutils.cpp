/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include <boost/python.hpp>

#include "globalstorage.h"
#include "jobqueue.h"
#include "python/utils.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Checks which languages and which translation directory the gettext helpers choose. The helpers
// take no arguments, so the tests feed them through surrounding state: a JobQueue whose global
// storage may hold "localeConf", and for the directory also a Settings object, the XDG variables
// and the current directory. That state has to be in place before the helper is called. Qt Test
// pairs a slot with its "_data" slot by name and runs it once per table row.
class tst_PythonUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testGettextLanguages_data();
    void testGettextLanguages();
    void testGettextPath_data();
    void testGettextPath();
};

void
tst_PythonUtils::testGettextLanguages_data()
{
    // A QVariant column lets rows carry a map, a value of the wrong type, or an invalid variant,
    // which stands for "key not set".
    QTest::addColumn< QVariant >( "localeConf" );
    QTest::addColumn< QStringList >( "languages" );

    // Wraps a value in a map with the single key LANG. It takes a QVariant so that a row can also
    // pass something that is not text.
    auto lang = []( const QVariant& v ) { return QVariant( QVariantMap { { QStringLiteral( "LANG" ), v } } ); };
    // The order matters, from most to least specific: the whole value, then the part before the
    // dot, then the part before the underscore.
    QTest::newRow( "full" ) << lang( QStringLiteral( "de_DE.UTF-8" ) )
                            << QStringList { QStringLiteral( "de_DE.UTF-8" ),
                                             QStringLiteral( "de_DE" ),
                                             QStringLiteral( "de" ) };
    QTest::newRow( "C" ) << lang( QStringLiteral( "C" ) ) << QStringList { QStringLiteral( "C" ) };
    QTest::newRow( "territory" ) << lang( QStringLiteral( "en_US" ) )
                                 << QStringList { QStringLiteral( "en_US" ), QStringLiteral( "en" ) };
    // Cutting at the dot drops the modifier along with the encoding, so "@latin" survives in the
    // first entry and no "sr@latin" is produced.
    QTest::newRow( "modifier" ) << lang( QStringLiteral( "sr_RS.UTF-8@latin" ) )
                                << QStringList { QStringLiteral( "sr_RS.UTF-8@latin" ),
                                                 QStringLiteral( "sr_RS" ),
                                                 QStringLiteral( "sr" ) };
    // Nothing stands before the dot, and an empty string must not be listed as a language.
    QTest::newRow( "only dot first" ) << lang( QStringLiteral( ".UTF-8" ) )
                                      << QStringList { QStringLiteral( ".UTF-8" ) };
    // The dot still yields "_DE", but the part before the underscore is empty and is left out.
    QTest::newRow( "underscore first" ) << lang( QStringLiteral( "_DE.UTF-8" ) )
                                        << QStringList { QStringLiteral( "_DE.UTF-8" ), QStringLiteral( "_DE" ) };
    QTest::newRow( "empty LANG" ) << lang( QStringLiteral( "" ) ) << QStringList {};
    QTest::newRow( "LANG not text" ) << lang( QVariantList { QStringLiteral( "de" ) } ) << QStringList {};
    // LC_ALL is not used as a substitute when LANG is missing.
    QTest::newRow( "no LANG" ) << QVariant( QVariantMap { { QStringLiteral( "LC_ALL" ), QStringLiteral( "de_DE" ) } } )
                               << QStringList {};
    QTest::newRow( "not a map" ) << QVariant( QStringLiteral( "de_DE" ) ) << QStringList {};
    QTest::newRow( "absent" ) << QVariant() << QStringList {};
}

void
tst_PythonUtils::testGettextLanguages()
{
    QFETCH( QVariant, localeConf );
    QFETCH( QStringList, languages );

    // The queue has to exist before the call, because gettextLanguages finds the global storage
    // without being handed it.
    Selvane::JobQueue queue;
    if ( localeConf.isValid() )
    {
        queue.globalStorage()->insert( QStringLiteral( "localeConf" ), localeConf );
    }
    QCOMPARE( SelvanePython::gettextLanguages(), languages );
}

void
tst_PythonUtils::testGettextPath_data()
{
    QTest::addColumn< bool >( "debugMode" );
    QTest::addColumn< QString >( "lang" );
    QTest::addColumn< QStringList >( "inCurrent" );  // translation directories in the current directory
    QTest::addColumn< QStringList >( "inStandard" );  // ... in the standard "locale" directory
    QTest::addColumn< QString >( "expected" );  // "current", "current/lang", "standard" or empty

    // German exists in both places, so the row shows the order of the candidates: debug mode tries
    // the current directory before the standard one.
    QTest::newRow( "debug: current directory wins" )
        << true << "de_DE.UTF-8" << QStringList { QStringLiteral( "de" ) } << QStringList { QStringLiteral( "de" ) }
        << QStringLiteral( "current" );
    // Within the current directory, "lang" is tried before the directory itself, although both
    // contain "de".
    QTest::newRow( "debug: its lang subdirectory first" )
        << true << "de" << QStringList { QStringLiteral( "de" ), QStringLiteral( "lang/de" ) }
        << QStringList { QStringLiteral( "de" ) } << QStringLiteral( "current/lang" );
    QTest::newRow( "release: installed translations win" )
        << false << "de_DE.UTF-8" << QStringList { QStringLiteral( "de" ) } << QStringList { QStringLiteral( "de" ) }
        << QStringLiteral( "standard" );
    QTest::newRow( "release: current directory still searched" )
        << false << "de" << QStringList { QStringLiteral( "lang/de" ) } << QStringList {}
        << QStringLiteral( "current/lang" );
    // Languages are the outer loop and directories the inner one. "de_DE" in the current directory
    // beats "de" in the standard directory, even though release mode prefers the latter.
    QTest::newRow( "first language before first candidate" )
        << false << "de_DE.UTF-8" << QStringList { QStringLiteral( "de_DE" ) } << QStringList { QStringLiteral( "de" ) }
        << QStringLiteral( "current" );
    // Neither "fr_FR" nor "fr" exists anywhere. An existing translation directory without a
    // matching language is not returned.
    QTest::newRow( "nothing found" ) << true << "fr_FR" << QStringList { QStringLiteral( "de" ) }
                                     << QStringList { QStringLiteral( "de" ) } << QStringLiteral( "" );
    QTest::newRow( "no language" ) << true << "" << QStringList { QStringLiteral( "de" ) }
                                   << QStringList { QStringLiteral( "de" ) } << QStringLiteral( "" );
}

void
tst_PythonUtils::testGettextPath()
{
    QFETCH( bool, debugMode );
    QFETCH( QString, lang );
    QFETCH( QStringList, inCurrent );
    QFETCH( QStringList, inStandard );
    QFETCH( QString, expected );

    QTemporaryDir dir;
    QVERIFY( dir.isValid() );
    // The paths are compared as text later, so links in the temporary path are resolved here, as
    // the system does when it reports the current directory.
    const QString root = QDir( dir.path() ).canonicalPath();
    const QString current = root + QStringLiteral( "/current" );
    const QString standard = root + QStringLiteral( "/data/locale" );
    for ( const QString& d : inCurrent )
    {
        QVERIFY( QDir().mkpath( current + QLatin1Char( '/' ) + d ) );
    }
    // Created even when a row puts no language in it, so that the search moves on because the
    // language is missing and not because the directory is.
    QVERIFY( QDir().mkpath( standard ) );
    for ( const QString& d : inStandard )
    {
        QVERIFY( QDir().mkpath( standard + QLatin1Char( '/' ) + d ) );
    }
    QVERIFY( QDir().mkpath( current ) );

    const QString settingsFile = root + QStringLiteral( "/settings.conf" );
    QFile settingsData( settingsFile );
    QVERIFY( settingsData.open( QIODevice::WriteOnly ) );
    settingsData.write( "sequence:\n  - exec:\n    - dummy\nbranding: default\n" );
    // Closing flushes the text to disk before Settings opens the file by its name.
    settingsData.close();
    Selvane::Settings settings( settingsFile, debugMode );

    const QByteArray savedHome = qgetenv( "XDG_DATA_HOME" );
    const QByteArray savedDirs = qgetenv( "XDG_DATA_DIRS" );
    const QString savedCurrent = QDir::currentPath();
    // The "home" directory is not created, so translations in the user's own data directory cannot
    // affect the result. With XDG_DATA_DIRS set to "data", the standard "locale" directory is the
    // one in `standard`.
    qputenv( "XDG_DATA_HOME", QFile::encodeName( root + QStringLiteral( "/home" ) ) );
    qputenv( "XDG_DATA_DIRS", QFile::encodeName( root + QStringLiteral( "/data" ) ) );
    QVERIFY( QDir::setCurrent( current ) );
    // A shared_ptr runs its deleter even for a null pointer, so this restores the process state at
    // every exit, including the early return of a failed QCOMPARE. It is declared after `dir` and
    // thus destroyed before it: the process leaves the temporary directory before that is removed.
    auto restore = std::shared_ptr< void >( nullptr,
                                            [ & ]( void* )
                                            {
                                                QDir::setCurrent( savedCurrent );
                                                qputenv( "XDG_DATA_HOME", savedHome );
                                                qputenv( "XDG_DATA_DIRS", savedDirs );
                                            } );

    Selvane::JobQueue queue;
    if ( !lang.isEmpty() )
    {
        queue.globalStorage()->insert( QStringLiteral( "localeConf" ),
                                       QVariantMap { { QStringLiteral( "LANG" ), lang } } );
    }

    const QString path = SelvanePython::gettextPath();
    if ( expected.isEmpty() )
    {
        QCOMPARE( path, QString() );
    }
    else if ( expected == QStringLiteral( "standard" ) )
    {
        QCOMPARE( path, standard );
    }
    else
    {
        // The result is the directory that contains the language directory, not the language
        // directory itself: "current/lang" for a match at "current/lang/de".
        QCOMPARE( path, root + QLatin1Char( '/' ) + expected );
    }
}

QTEST_GUILESS_MAIN( tst_PythonUtils )

#include "tst_pythonutils.moc"
