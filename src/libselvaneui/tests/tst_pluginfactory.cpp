/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "modulesystem/pluginfactory.h"
#include "viewpages/blankviewstep.h"
#include "viewpages/viewstep.h"

#include <QPluginLoader>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace
{

// Tests Selvane::PluginFactory with two factories defined here and with a real plug-in loaded from
// disk. TwoClassFactory registers small QObject classes, so create() has to choose by requested
// class and by keyword. LyingFactory overrides the virtual create() to return the wrong class, so
// the templated create() that callers use has to reject the result. The tests look only at what
// comes out: the class name, the parent, and whether a rejected object is really gone.
class PlainStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit PlainStep( QObject* parent = nullptr )
        : Selvane::ViewStep( parent )
    {
    }
    QString prettyName() const override { return QStringLiteral( "plain" ); }
    QWidget* widget() override { return nullptr; }
    bool isNextEnabled() const override { return true; }
    bool isBackEnabled() const override { return true; }
    bool isAtBeginning() const override { return true; }
    bool isAtEnd() const override { return true; }
    Selvane::JobList jobs() const override { return {}; }
};

// Matches a request for QObject but fails a cast to Selvane::ViewStep, which makes it both a decoy
// in TwoClassFactory and the wrong answer in LyingFactory.
class NotAStep : public QObject
{
    Q_OBJECT
public:
    explicit NotAStep( QObject* parent = nullptr )
        : QObject( parent )
    {
    }
};

class TwoClassFactory : public Selvane::PluginFactory
{
    Q_OBJECT
public:
    TwoClassFactory()
    {
        // Has to stay first: the "first QObject" row fits every class registered here and expects
        // the earliest one, NotAStep.
        registerPlugin< NotAStep >();
        // The "keyword" row asks for "other" and gets this entry. The "unknown keyword" row asks
        // for "none" and must get nothing, although the entry below makes the same class without a
        // keyword.
        registerPlugin< PlainStep >( QStringLiteral( "other" ) );
        registerPlugin< PlainStep >();
    }
};

/// A plug-in that hands out an object of the wrong class whatever is asked for.
class LyingFactory : public Selvane::PluginFactory
{
    Q_OBJECT
public:
    using Selvane::PluginFactory::create;
    // A QPointer turns null when its object is destroyed, so the test can see the deletion without
    // touching freed memory.
    QPointer< QObject > made;

protected:
    // An override hides every base overload of the same name; the using-declaration above keeps
    // the templated create() callable. The parent is passed on, so the stray object starts out as
    // a real child of it.
    QObject* create( const char*, QWidget*, QObject* parent, const QString& ) override
    {
        made = new NotAStep( parent );
        return made;
    }
};

}  // namespace

class tst_PluginFactory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testCreate_data();
    void testCreate();
    void testParent();
    void testWrongClassIsDeleted();
    void testLoadPlugin();
};

// Qt Test runs testCreate() once for each row added here. The wanted class is stored as text,
// since a template argument can't come from a table.
void
tst_PluginFactory::testCreate_data()
{
    QTest::addColumn< QString >( "wanted" );
    QTest::addColumn< QString >( "keyword" );
    QTest::addColumn< QString >( "made" );  // class name, empty for none

    QTest::newRow( "view step" ) << "Selvane::ViewStep" << QString() << "PlainStep";
    QTest::newRow( "first QObject" ) << "QObject" << QString() << "NotAStep";
    QTest::newRow( "keyword" ) << "Selvane::ViewStep"
                               << "other"
                               << "PlainStep";
    QTest::newRow( "unknown keyword" ) << "Selvane::ViewStep"
                                       << "none" << QString();
    // Neither registered class derives from this one, so the factory must give null.
    QTest::newRow( "unrelated class" ) << "Selvane::BlankViewStep" << QString() << QString();
}

void
tst_PluginFactory::testCreate()
{
    QFETCH( QString, wanted );
    QFETCH( QString, keyword );
    QFETCH( QString, made );

    TwoClassFactory factory;
    QObject* o = nullptr;
    // Turns the text into a template argument. Any name without its own branch ends up as a
    // request for QObject, so a row with a new class needs a new branch.
    if ( wanted == QLatin1String( "Selvane::ViewStep" ) )
    {
        o = factory.create< Selvane::ViewStep >( nullptr, keyword );
    }
    else if ( wanted == QLatin1String( "Selvane::BlankViewStep" ) )
    {
        o = factory.create< Selvane::BlankViewStep >( nullptr, keyword );
    }
    else
    {
        o = factory.create< QObject >( nullptr, keyword );
    }
    // className() is virtual through metaObject(), so it names the real class behind the QObject
    // pointer. Null becomes an empty string, which matches the rows that expect no object.
    QCOMPARE( o ? QString::fromLatin1( o->metaObject()->className() ) : QString(), made );
    delete o;
}

void
tst_PluginFactory::testParent()
{
    TwoClassFactory factory;
    QObject parent;
    Selvane::ViewStep* step = factory.create< Selvane::ViewStep >( &parent );
    QVERIFY( step );
    QCOMPARE( step->parent(), &parent );

    // The pointer is reused without a delete because the first step is a child of the parent
    // object and goes with it; the second goes with the widget.
    QWidget widget;
    step = factory.create< Selvane::ViewStep >( &widget );
    QVERIFY( step );
    QCOMPARE( step->parent(), &widget );
}

void
tst_PluginFactory::testWrongClassIsDeleted()
{
    LyingFactory factory;
    QCOMPARE( factory.create< Selvane::ViewStep >(), nullptr );
    QVERIFY( factory.made.isNull() );

    // With a parent the stray object must go as well, not linger as a child.
    QObject parent;
    QCOMPARE( factory.create< Selvane::ViewStep >( &parent ), nullptr );
    QVERIFY( factory.made.isNull() );
    QVERIFY( parent.children().isEmpty() );
}

void
tst_PluginFactory::testLoadPlugin()
{
    QPluginLoader loader( QStringLiteral( SELVANE_TEST_PLUGIN ) );
    QVERIFY2( loader.load(), qPrintable( loader.errorString() ) );
    QCOMPARE( loader.metaData().value( QStringLiteral( "IID" ) ).toString(),
              QStringLiteral( SelvanePluginFactory_iid ) );

    // The root object belongs to the loaded plug-in, so the test deletes only the step it asked
    // for.
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY( factory );
    Selvane::ViewStep* step = factory->create< Selvane::ViewStep >();
    QVERIFY( step );
    QCOMPARE( step->prettyName(), QStringLiteral( "Plug-in page" ) );
    QCOMPARE( factory->create< Selvane::BlankViewStep >(), nullptr );
    delete step;
}

// testParent() creates a QWidget, which needs a full application object, so the GUI-less main
// would not do.
QTEST_MAIN( tst_PluginFactory )

#include "tst_pluginfactory.moc"
