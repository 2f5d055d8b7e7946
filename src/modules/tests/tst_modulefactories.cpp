/*
 * SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "moduletable.h"

#include "cppjob.h"
#include "modulesystem/pluginfactory.h"
#include "utils/yaml.h"
#include "viewpages/viewstep.h"

#include <QFileInfo>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace
{
// Checks that each module in SELVANE_MODULE_TABLE can be loaded and is what its table row says.
// testFactory_data() passes on only the index of a row; testFactory() looks the row up, compares
// the descriptor with it, then loads the plugin and asks its factory for both kinds of object. The
// factory must refuse the wrong kind and make the right one, whose class name classMatches()
// compares with the row. The descriptor comes first, so a mismatch there ends the test before the
// plugin is loaded.
struct ModuleRow
{
    const char* name;
    const char* type;  // as selvane_add_plugin's TYPE
    const char* className;  // empty: <Name>ViewStep or <Name>Job, without case
    const char* pluginFile;
    const char* descriptor;
};

const ModuleRow s_modules[] = { SELVANE_MODULE_TABLE };

bool
classMatches( const char* actual, const ModuleRow& row, const QString& suffix )
{
    const QString name = QString::fromLatin1( actual );
    if ( qstrlen( row.className ) > 0 )
    {
        return name == QLatin1String( row.className );
    }
    // Without an explicit class name the expected one is built from the module's name: a row named
    // tracking with the suffix viewstep gives trackingviewstep, which TrackingViewStep matches
    // once case is ignored.
    return name.compare( QLatin1String( row.name ) + suffix, Qt::CaseInsensitive ) == 0;
}
}  // namespace

class tst_ModuleFactories : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testFactory_data();
    void testFactory();
};

void
tst_ModuleFactories::testFactory_data()
{
    QTest::addColumn< int >( "index" );
    QVERIFY( std::size( s_modules ) > 0 );
    for ( int i = 0; i < int( std::size( s_modules ) ); ++i )
    {
        QTest::newRow( s_modules[ i ].name ) << i;
    }
}

void
tst_ModuleFactories::testFactory()
{
    QFETCH( int, index );
    const ModuleRow& row = s_modules[ index ];
    const bool isView = qstrcmp( row.type, "viewmodule" ) == 0;

    // The descriptor in the build tree is what the module loader reads.
    bool ok = false;
    const QVariantMap desc = SelvaneUtils::loadYaml( QString::fromUtf8( row.descriptor ), &ok );
    QVERIFY2( ok, row.descriptor );
    QCOMPARE( desc.value( QStringLiteral( "name" ) ).toString(), QString::fromUtf8( row.name ) );
    QCOMPARE( desc.value( QStringLiteral( "type" ) ).toString(),
              isView ? QStringLiteral( "view" ) : QStringLiteral( "job" ) );
    QCOMPARE( desc.value( QStringLiteral( "interface" ) ).toString(), QStringLiteral( "qtplugin" ) );
    QCOMPARE( desc.value( QStringLiteral( "load" ) ).toString(),
              QFileInfo( QString::fromUtf8( row.pluginFile ) ).fileName() );

    QPluginLoader loader( QString::fromUtf8( row.pluginFile ) );
    // instance() loads the library and gives null on failure; the cast also gives null for a
    // plugin of another interface. In both cases the check below stops the test before factory is
    // used.
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY2( factory, qPrintable( loader.errorString() ) );

    // A view factory never makes a job, and the other way round.
    QTest::ignoreMessage( QtDebugMsg, QRegularExpression( QStringLiteral( "has no Selvane::(ViewStep|CppJob)" ) ) );
    if ( isView )
    {
        QVERIFY( !factory->create< Selvane::CppJob >() );
        std::unique_ptr< Selvane::ViewStep > step( factory->create< Selvane::ViewStep >() );
        QVERIFY( step );
        QVERIFY2( classMatches( step->metaObject()->className(), row, QStringLiteral( "viewstep" ) ),
                  step->metaObject()->className() );
        // The unique_ptr is to be the sole owner, so the factory, called without a parent, must
        // not have given the step one.
        QVERIFY( !step->parent() );
        QVERIFY( !step->prettyName().isEmpty() );
    }
    else
    {
        QVERIFY( !factory->create< Selvane::ViewStep >() );
        std::unique_ptr< Selvane::CppJob > job( factory->create< Selvane::CppJob >() );
        QVERIFY( job );
        QVERIFY2( classMatches( job->metaObject()->className(), row, QStringLiteral( "job" ) ),
                  job->metaObject()->className() );
        QVERIFY( !job->parent() );
        QVERIFY( !job->prettyName().isEmpty() );
    }
}

QTEST_MAIN( tst_ModuleFactories )

#include "tst_modulefactories.moc"
