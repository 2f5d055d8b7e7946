/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "utils/dirs.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

/* The directory state only grows within a process (setXdgDirs() appends), so
 * each case runs in a child process of this same binary: `tst_dirs --child NAME`
 * prints one line per answer, and the parent compares the lines.
 */
namespace
{
// Tests how the program finds its directories: the extra ones from the XDG variables, and its own
// data and log directories. The parent sets up an environment and starts this binary again with
// --child and a name; main hands the name to runChild, which calls the directory functions and
// answers on standard output. The parent compares those lines as a whole, so the printed words and
// the expected rows have to be changed together. isWritableDir is called in the parent itself.
void
print( const QString& line )
{
    printf( "%s\n", qPrintable( line ) );
}

// Runs the calls of one named case in a fixed order, as later answers depend on earlier set calls.
// An unknown name prints nothing and still returns 0, so the parent notices it by the missing
// lines.
int
runChild( const QString& name )
{
    using namespace SelvaneUtils;
    if ( name == QStringLiteral( "xdg" ) )
    {
        print( QStringLiteral( "have " ) + QString::number( haveExtraDirs() ) );
        print( QStringLiteral( "config " ) + extraConfigDirs().join( QLatin1Char( ',' ) ) );
        setXdgDirs();
        print( QStringLiteral( "have " ) + QString::number( haveExtraDirs() ) );
        print( QStringLiteral( "config " ) + extraConfigDirs().join( QLatin1Char( ',' ) ) );
        print( QStringLiteral( "data " ) + extraDataDirs().join( QLatin1Char( ',' ) ) );
    }
    else if ( name == QStringLiteral( "appdata" ) )
    {
        print( appDataDir().absolutePath() + QLatin1Char( ' ' ) + QString::number( isAppDataDirOverridden() ) );
        setAppDataDir( QDir( QStringLiteral( "/tmp/x" ) ) );
        print( appDataDir().absolutePath() + QLatin1Char( ' ' ) + QString::number( isAppDataDirOverridden() ) );
        // Asked after the override on purpose: the expected answer stays below /usr/share/selvane,
        // so setAppDataDir must not move the QML directory.
        print( qmlModulesDir().absolutePath() );
    }
    else if ( name == QStringLiteral( "logdir" ) )
    {
        print( appLogDir().absolutePath() );
    }
    // Standard output is a pipe here and therefore buffered in full; this sends the lines to the
    // parent.
    fflush( stdout );
    return 0;
}
}  // namespace

class tst_Dirs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testChild_data();
    void testChild();
    void testWritableDir();
};

void
tst_Dirs::testChild_data()
{
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< QStringList >( "env" );
    QTest::addColumn< QStringList >( "expected" );

    // Each directory of a variable gives two entries, first its selvane/ subdirectory and then
    // itself, with or without a slash at its end: /a:/b/ becomes four entries in the order of the
    // variable.
    QTest::newRow( "config dirs" ) << "xdg"
                                   << QStringList { QStringLiteral( "XDG_CONFIG_DIRS=/a:/b/" ),
                                                    QStringLiteral( "XDG_DATA_DIRS=/d" ) }
                                   << QStringList { QStringLiteral( "have 0" ),
                                                    QStringLiteral( "config " ),
                                                    QStringLiteral( "have 1" ),
                                                    QStringLiteral( "config /a/selvane/,/a/,/b/selvane/,/b/" ),
                                                    QStringLiteral( "data /d/selvane/,/d/" ) };
    // The variables are set to empty instead of left out, as the child would otherwise inherit the
    // values of the calling session.
    QTest::newRow( "defaults" )
        << "xdg" << QStringList { QStringLiteral( "XDG_CONFIG_DIRS=" ), QStringLiteral( "XDG_DATA_DIRS=" ) }
        << QStringList { QStringLiteral( "have 0" ),
                         QStringLiteral( "config " ),
                         QStringLiteral( "have 1" ),
                         QStringLiteral( "config /etc/xdg/selvane/,/etc/xdg/" ),
                         QStringLiteral(
                             "data /usr/local/share/selvane/,/usr/local/share/,/usr/share/selvane/,/usr/share/" ) };
    // A lone colon splits into two empty parts. Neither becomes a directory, and the default
    // /etc/xdg is not used either; "have 1" comes from the data directory.
    QTest::newRow( "lone colon" ) << "xdg"
                                  << QStringList { QStringLiteral( "XDG_CONFIG_DIRS=:" ),
                                                   QStringLiteral( "XDG_DATA_DIRS=/d/" ) }
                                  << QStringList { QStringLiteral( "have 0" ),
                                                   QStringLiteral( "config " ),
                                                   QStringLiteral( "have 1" ),
                                                   QStringLiteral( "config " ),
                                                   QStringLiteral( "data /d/selvane/,/d/" ) };
    QTest::newRow( "app data override" ) << "appdata" << QStringList {}
                                         << QStringList { QStringLiteral( "/usr/share/selvane 0" ),
                                                          QStringLiteral( "/tmp/x 1" ),
                                                          QStringLiteral( "/usr/share/selvane/qml" ) };
}

void
tst_Dirs::testChild()
{
    QFETCH( QString, name );
    QFETCH( QStringList, env );
    QFETCH( QStringList, expected );

    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for ( const auto& kv : env )
    {
        // Split at the first equals sign: in "XDG_DATA_DIRS=/d" that is index 13, so the name is
        // the first 13 characters and the value starts at 14.
        const int eq = kv.indexOf( QLatin1Char( '=' ) );
        e.insert( kv.left( eq ), kv.mid( eq + 1 ) );
    }
    p.setProcessEnvironment( e );
    p.start( QCoreApplication::applicationFilePath(), { QStringLiteral( "--child" ), name } );
    QVERIFY( p.waitForFinished( 10000 ) );
    QCOMPARE( p.exitCode(), 0 );
    // Drops the empty part after the last line break. A line such as "config " with no directories
    // survives, because its blank makes it non-empty.
    const QStringList lines
        = QString::fromUtf8( p.readAllStandardOutput() ).split( QLatin1Char( '\n' ), Qt::SkipEmptyParts );
    QCOMPARE( lines, expected );
}

void
tst_Dirs::testWritableDir()
{
    QTemporaryDir tmp;
    const QString created = tmp.filePath( QStringLiteral( "a/b" ) );
    // Neither a nor a/b exists yet: the call creates the whole path, which the next line confirms.
    QVERIFY( SelvaneUtils::isWritableDir( QDir( created ) ) );
    QVERIFY( QFileInfo( created ).isDir() );

    const QString file = tmp.filePath( QStringLiteral( "file" ) );
    QFile f( file );
    QVERIFY( f.open( QIODevice::WriteOnly ) );
    f.close();
    QVERIFY( !SelvaneUtils::isWritableDir( QDir( file ) ) );

    if ( geteuid() != 0 )  // root may write anywhere
    {
        const QString ro = tmp.filePath( QStringLiteral( "ro" ) );
        QVERIFY( QDir().mkdir( ro ) );
        QFile::setPermissions( ro, QFile::ReadOwner | QFile::ExeOwner );
        QVERIFY( !SelvaneUtils::isWritableDir( QDir( ro ) ) );
    }

    // Neither the cache nor the home directory usable: the temporary directory.
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // A path below a regular file cannot be created even by root, so this part needs no check of
    // the user id.
    e.insert( QStringLiteral( "XDG_CACHE_HOME" ), file + QStringLiteral( "/cache" ) );
    e.insert( QStringLiteral( "HOME" ), file );
    p.setProcessEnvironment( e );
    p.start( QCoreApplication::applicationFilePath(), { QStringLiteral( "--child" ), QStringLiteral( "logdir" ) } );
    QVERIFY( p.waitForFinished( 10000 ) );
    // The child inherits the parent's environment apart from the two variables, so both see the
    // same temporary directory.
    QCOMPARE( QString::fromUtf8( p.readAllStandardOutput() ).trimmed(), QDir::temp().absolutePath() );
    const QString warnings = QString::fromUtf8( p.readAllStandardError() );
    QVERIFY( warnings.contains( QStringLiteral( "falling back to $HOME" ) ) );
    QVERIFY( warnings.contains( QStringLiteral( "falling back to the temp dir" ) ) );
}

// Written out instead of using a Qt Test macro, because --child has to be caught before qExec sees
// the arguments. The application object comes first, as applicationFilePath() needs it.
int
main( int argc, char** argv )
{
    QCoreApplication app( argc, argv );
    if ( argc == 3 && qstrcmp( argv[ 1 ], "--child" ) == 0 )
    {
        return runChild( QString::fromLocal8Bit( argv[ 2 ] ) );
    }
    tst_Dirs t;
    return QTest::qExec( &t, argc, argv );
}

#include "tst_dirs.moc"
