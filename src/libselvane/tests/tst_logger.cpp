/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "utils/logger.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Checks what the logger writes: the level prefixes, the layout of the row, list and map printers,
// the hiding of secrets and the handling of the log file. The first tests catch output through
// Qt's message path or a QDebug on a string. The log file and the log level belong to the whole
// process, and testPrefixes() needs that no file is open yet. QTest runs the slots in the order of
// declaration, so testLogFile() has to stay last.
class tst_Logger : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testPrefixes_data();
    void testPrefixes();
    void testPrinters();
    void testMasking_data();
    void testMasking();
    void testLogFile();
};

void
tst_Logger::testPrefixes_data()
{
    QTest::addColumn< unsigned int >( "level" );
    QTest::addColumn< int >( "msgType" );
    QTest::addColumn< QString >( "expected" );

    // Levels 1 and 2 get a word in front and map to Qt's critical and warning types; the debug row
    // expects the bare text.
    QTest::newRow( "error" ) << 1u << int( QtCriticalMsg ) << "ERROR: disk 3";
    QTest::newRow( "warning" ) << 2u << int( QtWarningMsg ) << "WARNING: disk 3";
    QTest::newRow( "debug" ) << 6u << int( QtDebugMsg ) << "disk 3";
}

void
tst_Logger::testPrefixes()
{
    QFETCH( unsigned int, level );
    QFETCH( int, msgType );
    QFETCH( QString, expected );

    // Without a log file the lines take Qt's message path.
    QTest::ignoreMessage( QtMsgType( msgType ), expected.toUtf8().constData() );
    // The expected message has to be announced before this line. QTest also fails the test if it
    // never arrives, so a lost line is noticed.
    Logger::CDebug( level ) << "disk" << 3;
}

void
tst_Logger::testPrinters()
{
    QString text;
    {
        // The stream writes into text and is sure to have flushed only once it is destroyed, hence
        // the inner scope that ends before the checks.
        QDebug d( &text );
        // noquote() keeps quotation marks away from the strings, so the checks can look for a
        // plain "name: x".
        d.noquote() << "head" << Logger::DebugRow( QStringLiteral( "flag" ), true )
                    << Logger::DebugRow( QStringLiteral( "name" ), QStringLiteral( "x" ) )
                    << Logger::DebugList( { QStringLiteral( "l1" ), QStringLiteral( "l2" ) } )
                    << Logger::DebugMap( { { QStringLiteral( "b" ), 2 },
                                           { QStringLiteral( "a" ), QVariantList { 1, QStringLiteral( "z" ) } },
                                           { QStringLiteral( "password" ), QStringLiteral( "pw" ) } } );
    }
    QVERIFY( text.contains( QStringLiteral( "flag: true" ) ) );
    QVERIFY( text.contains( QStringLiteral( "name: x" ) ) );
    QVERIFY( text.indexOf( QStringLiteral( "l1" ) ) < text.indexOf( QStringLiteral( "l2" ) ) );
    QVERIFY( text.indexOf( QStringLiteral( "a: [1, z]" ) ) >= 0 );
    // The map was filled with "b" first, but QVariantMap sorts by key, so "a" is printed first.
    QVERIFY( text.indexOf( QStringLiteral( "a: [1, z]" ) ) < text.indexOf( QStringLiteral( "b: 2" ) ) );
    // A leaked value would end its line or the whole text, so both places are checked.
    QVERIFY( !text.contains( QStringLiteral( "pw\n" ) ) && !text.endsWith( QStringLiteral( "pw" ) ) );
    QVERIFY( text.contains( QStringLiteral( "password: <masked>" ) ) );
    // One continuation per item: two rows, two list entries and three map entries make 7. The
    // leading "head" adds none.
    QCOMPARE( text.count( QLatin1String( Logger::Continuation ) ), 7 );
}

void
tst_Logger::testMasking_data()
{
    // "S1" plays the secret in each row and must vanish, while the text in the second column must
    // survive. Together they catch masking that does too little as well as masking that swallows
    // too much.
    QTest::addColumn< QVariant >( "value" );
    QTest::addColumn< QString >( "kept" );  // a text that must still show

    QTest::newRow( "key password" ) << QVariant( QVariantMap { { QStringLiteral( "password" ), QStringLiteral( "S1" ) },
                                                               { QStringLiteral( "user" ), QStringLiteral( "kim" ) } } )
                                    << QStringLiteral( "kim" );
    QTest::newRow( "key rootPassword" ) << QVariant(
        QVariantMap { { QStringLiteral( "rootPassword" ), QStringLiteral( "S1" ) }, { QStringLiteral( "a" ), 1 } } )
                                        << QStringLiteral( "a: 1" );
    // The match on the key ignores case, and the key itself stays readable; only its value is
    // hidden.
    QTest::newRow( "key Password" ) << QVariant(
        QVariantMap { { QStringLiteral( "Password" ), QStringLiteral( "S1" ) } } )
                                    << QStringLiteral( "Password" );
    // The secret sits in a map inside a list inside a map, so masking has to walk down through
    // containers.
    QTest::newRow( "key LUKSPASSPHRASE nested" ) << QVariant(
        QVariantMap { { QStringLiteral( "p" ),
                        QVariantList { QVariantMap { { QStringLiteral( "LUKSPASSPHRASE" ), QStringLiteral( "S1" ) },
                                                     { QStringLiteral( "d" ), QStringLiteral( "sdz" ) } } } } } )
                                                 << QStringLiteral( "sdz" );
    // This key does not ask for masking. The value is recognised by its own shape, a crypt hash
    // starting with "$6$".
    QTest::newRow( "hash under plain key" ) << QVariant(
        QVariantMap { { QStringLiteral( "userHash" ), QStringLiteral( "$6$rounds=5000$S1salt$S1hash" ) } } )
                                            << QStringLiteral( "userHash" );
    QTest::newRow( "yescrypt in a text" )
        << QVariant( QStringLiteral( "usermod -p '$y$j9T$S1$S1' kim" ) ) << QStringLiteral( "kim" );
    // The whole command is a single string, so the word after -p has to be found inside it. The
    // rest of the command line stays.
    QTest::newRow( "-p in sh -c" ) << QVariant(
        QStringList { QStringLiteral( "/bin/sh" ),
                      QStringLiteral( "-c" ),
                      QStringLiteral( "mount-helper -p S1 /dev/sdz && echo ok" ) } )
                                   << QStringLiteral( "echo ok" );
    // The quoted value contains a blank. Hiding only up to the blank would leave the second "S1"
    // visible.
    QTest::newRow( "--password in sh -c" ) << QVariant( QStringList {
        QStringLiteral( "sh" ), QStringLiteral( "-c" ), QStringLiteral( "tool --password \"S1 S1\" --user kim" ) } )
                                           << QStringLiteral( "--user kim" );
    // The value ends at the semicolon, so ";ls" is still shown.
    QTest::newRow( "--password= in sh -c" ) << QVariant(
        QStringList { QStringLiteral( "sh" ), QStringLiteral( "-c" ), QStringLiteral( "tool --password=S1;ls" ) } )
                                            << QStringLiteral( ";ls" );
    // Here the option and its secret are separate list entries, so one entry decides about the
    // next.
    QTest::newRow( "argument after -p" ) << QVariant( QStringList {
        QStringLiteral( "usermod" ), QStringLiteral( "-p" ), QStringLiteral( "S1" ), QStringLiteral( "kim" ) } )
                                         << QStringLiteral( "kim" );
}

void
tst_Logger::testMasking()
{
    QFETCH( QVariant, value );
    QFETCH( QString, kept );

    // Every printer of the logger, and the rule itself, give the same answer.
    QStringList shown { Logger::toString( value ), Logger::toString( SelvaneUtils::maskedVariant( value ) ) };
    QString text;
    {
        QDebug d( &text );
        // The type picks the printers that fit. A map is also streamed directly, without DebugMap,
        // and that way has to mask as well.
        if ( value.type() == QVariant::Map )
        {
            d << Logger::DebugMap( value.toMap() ) << value.toMap();
        }
        else if ( value.type() == QVariant::StringList )
        {
            d << Logger::DebugList( value.toStringList() );
        }
        else
        {
            d << Logger::DebugRow( QStringLiteral( "command" ), value );
        }
    }
    shown << text;
    for ( const QString& s : shown )
    {
        QVERIFY2( !s.contains( QStringLiteral( "S1" ) ), qPrintable( s ) );
        // The marker has to be there too; dropping the value without a trace would pass the check
        // above.
        QVERIFY2( s.contains( SelvaneUtils::maskMarker() ), qPrintable( s ) );
        QVERIFY2( s.contains( kept ), qPrintable( s ) );
    }
}

void
tst_Logger::testLogFile()
{
    QTemporaryDir cache;
    // The cache directory and the application name both go into the path, so they must be set
    // before setupLogfile() is called.
    qputenv( "XDG_CACHE_HOME", cache.path().toUtf8() );
    QCoreApplication::setApplicationName( QStringLiteral( "selvanetest" ) );

    QVERIFY( Logger::logFile().isEmpty() );
    Logger::setupLogfile();
    const QString path = Logger::logFile();
    QVERIFY( path.startsWith( cache.path() ) );
    QVERIFY( path.endsWith( QStringLiteral( "selvanetest.log" ) ) );
    // Of these three permission bits none may be set: the file must not be readable by group or
    // others, nor writable by others.
    QCOMPARE( QFileInfo( path ).permissions() & ( QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther ),
              QFile::Permissions() );

    Logger::setupLogLevel( Logger::LOGDEBUG );
    // The chosen level is itself enabled and the more verbose one is not, which is why "not
    // written" must be missing from the file.
    QVERIFY( Logger::logLevelEnabled( Logger::LOGDEBUG ) );
    QVERIFY( !Logger::logLevelEnabled( Logger::LOGVERBOSE ) );
    cDebug() << "first line";
    cVerbose() << "not written";
    cWarning() << "careful";

    // A second set-up keeps the earlier run's file.
    Logger::setupLogfile();
    cDebug() << "second run";
    // The second set-up moved the first file to the same path plus ".old", so the first three
    // calls are looked up there.
    QFile old( path + QStringLiteral( ".old" ) );
    QVERIFY( old.open( QIODevice::ReadOnly ) );
    const QByteArray previous = old.readAll();
    QVERIFY( previous.contains( "first line" ) );
    QVERIFY( previous.contains( "WARNING: careful" ) );
    QVERIFY( !previous.contains( "not written" ) );
    QFile current( path );
    QVERIFY( current.open( QIODevice::ReadOnly ) );
    // The logger has not been shut down, so the line must have reached the file as soon as its
    // statement ended.
    QVERIFY( current.readAll().contains( "second run" ) );
}

QTEST_GUILESS_MAIN( tst_Logger )

#include "tst_logger.moc"
