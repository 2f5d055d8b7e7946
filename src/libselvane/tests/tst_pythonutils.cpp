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
    QTest::addColumn< QVariant >( "localeConf" );
    QTest::addColumn< QStringList >( "languages" );

    auto lang = []( const QVariant& v ) { return QVariant( QVariantMap { { "LANG", v } } ); };
    QTest::newRow( "full" ) << lang( "de_DE.UTF-8" ) << QStringList { "de_DE.UTF-8", "de_DE", "de" };
    QTest::newRow( "C" ) << lang( "C" ) << QStringList { "C" };
    QTest::newRow( "territory" ) << lang( "en_US" ) << QStringList { "en_US", "en" };
    QTest::newRow( "modifier" ) << lang( "sr_RS.UTF-8@latin" ) << QStringList { "sr_RS.UTF-8@latin", "sr_RS", "sr" };
    QTest::newRow( "only dot first" ) << lang( ".UTF-8" ) << QStringList { ".UTF-8" };
    QTest::newRow( "underscore first" ) << lang( "_DE.UTF-8" ) << QStringList { "_DE.UTF-8", "_DE" };
    QTest::newRow( "empty LANG" ) << lang( "" ) << QStringList {};
    QTest::newRow( "LANG not text" ) << lang( QVariantList { "de" } ) << QStringList {};
    QTest::newRow( "no LANG" ) << QVariant( QVariantMap { { "LC_ALL", "de_DE" } } ) << QStringList {};
    QTest::newRow( "not a map" ) << QVariant( "de_DE" ) << QStringList {};
    QTest::newRow( "absent" ) << QVariant() << QStringList {};
}

void
tst_PythonUtils::testGettextLanguages()
{
    QFETCH( QVariant, localeConf );
    QFETCH( QStringList, languages );

    Selvane::JobQueue queue;
    if ( localeConf.isValid() )
    {
        queue.globalStorage()->insert( "localeConf", localeConf );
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

    QTest::newRow( "debug: current directory wins" )
        << true << "de_DE.UTF-8" << QStringList { "de" } << QStringList { "de" } << "current";
    QTest::newRow( "debug: its lang subdirectory first" )
        << true << "de" << QStringList { "de", "lang/de" } << QStringList { "de" } << "current/lang";
    QTest::newRow( "release: installed translations win" )
        << false << "de_DE.UTF-8" << QStringList { "de" } << QStringList { "de" } << "standard";
    QTest::newRow( "release: current directory still searched" )
        << false << "de" << QStringList { "lang/de" } << QStringList {} << "current/lang";
    QTest::newRow( "first language before first candidate" )
        << false << "de_DE.UTF-8" << QStringList { "de_DE" } << QStringList { "de" } << "current";
    QTest::newRow( "nothing found" ) << true << "fr_FR" << QStringList { "de" } << QStringList { "de" } << "";
    QTest::newRow( "no language" ) << true << "" << QStringList { "de" } << QStringList { "de" } << "";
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
    const QString root = QDir( dir.path() ).canonicalPath();
    const QString current = root + "/current";
    const QString standard = root + "/data/locale";
    for ( const QString& d : inCurrent )
    {
        QVERIFY( QDir().mkpath( current + '/' + d ) );
    }
    QVERIFY( QDir().mkpath( standard ) );
    for ( const QString& d : inStandard )
    {
        QVERIFY( QDir().mkpath( standard + '/' + d ) );
    }
    QVERIFY( QDir().mkpath( current ) );

    const QString settingsFile = root + "/settings.conf";
    QFile settingsData( settingsFile );
    QVERIFY( settingsData.open( QIODevice::WriteOnly ) );
    settingsData.write( "sequence:\n  - exec:\n    - dummy\nbranding: default\n" );
    settingsData.close();
    Selvane::Settings settings( settingsFile, debugMode );

    const QByteArray savedHome = qgetenv( "XDG_DATA_HOME" );
    const QByteArray savedDirs = qgetenv( "XDG_DATA_DIRS" );
    const QString savedCurrent = QDir::currentPath();
    qputenv( "XDG_DATA_HOME", QFile::encodeName( root + "/home" ) );
    qputenv( "XDG_DATA_DIRS", QFile::encodeName( root + "/data" ) );
    QVERIFY( QDir::setCurrent( current ) );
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
        queue.globalStorage()->insert( "localeConf", QVariantMap { { "LANG", lang } } );
    }

    const QString path = SelvanePython::gettextPath();
    if ( expected.isEmpty() )
    {
        QCOMPARE( path, QString() );
    }
    else if ( expected == "standard" )
    {
        QCOMPARE( path, standard );
    }
    else
    {
        QCOMPARE( path, root + '/' + expected );
    }
}

QTEST_GUILESS_MAIN( tst_PythonUtils )

#include "tst_pythonutils.moc"
