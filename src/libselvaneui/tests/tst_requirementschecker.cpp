/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "modulesystem/module.h"
#include "modulesystem/requirementschecker.h"

#include <QAtomicInt>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace
{

/// A module whose check gives a fixed list, optionally after being let through a gate.
class FakeModule : public Selvane::Module
{
public:
    // The name is the only key given to initFrom(); the progress messages that the tests look for
    // contain it.
    FakeModule( const QString& name, const Selvane::RequirementsList& requirements )
        : m_requirements( requirements )
    {
        initFrom( { { QStringLiteral( "name" ), name } } );
    }

    Type type() const override { return Type::View; }
    Interface interface() const override { return Interface::QtPlugin; }
    void loadSelf() override { m_loaded = true; }
    Selvane::JobList jobs() const override { return {}; }

    // Runs on a worker while the test goes on in the main thread. The gate and the delay come
    // before the flag, so a set flag means that all waiting is over.
    Selvane::RequirementsList checkRequirements() override
    {
        if ( gate )
        {
            gate->acquire();
        }
        if ( slowMs )
        {
            QThread::msleep( slowMs );  // a slow probe, for the shut-down case
        }
        // Pairs with loadAcquire() in the tests, which poll from another thread. The flag is set
        // before the return, so seeing it does not yet mean that the checker has received the
        // list.
        checked.storeRelease( 1 );
        return m_requirements;
    }

    // Borrowed, and null means no waiting. Set it before run(), as nothing guards the pointer
    // itself, and declare the semaphore before the module so that it outlives the check.
    QSemaphore* gate = nullptr;
    // In milliseconds; 0 skips the sleep.
    unsigned long slowMs = 0;
    QAtomicInt checked { 0 };

private:
    Selvane::RequirementsList m_requirements;
};

// The texts capture the name by value, because they are evaluated long after the reference passed
// in may be gone. For "ram" they read "check ram" and "fail ram".
Selvane::RequirementEntry
entry( const QString& name, bool satisfied, bool mandatory )
{
    return Selvane::RequirementEntry { name,
                                       [ name ] { return QStringLiteral( "check " ) + name; },
                                       [ name ] { return QStringLiteral( "fail " ) + name; },
                                       satisfied,
                                       mandatory };
}

}  // namespace

using Lists = QList< Selvane::RequirementsList >;
// Lets QTest::addColumn() and QFETCH carry the list of lists as a test column.
Q_DECLARE_METATYPE( Lists )

/** Records what the checker's workers report, on this thread.
 *
 * QSignalSpy appends in the emitting thread, and many checks emit at once;
 * a queued connection hands every report to the main thread first.
 */
class Recorder : public QObject
{
public:
    // Passing this as the context object makes the lambdas run in the thread the Recorder lives
    // in, so the lists need no lock.
    explicit Recorder( Selvane::RequirementsChecker* checker )
    {
        connect(
            checker,
            &Selvane::RequirementsChecker::requirementsResult,
            this,
            [ this ]( const Selvane::RequirementsList& l ) { results << l; },
            Qt::QueuedConnection );
        connect(
            checker,
            &Selvane::RequirementsChecker::requirementsProgress,
            this,
            [ this ]( const QString& text ) { progress << text; },
            Qt::QueuedConnection );
    }

    // Grows only while the main thread handles events, so tests read it after a QTRY_ macro or
    // qWait().
    QList< Selvane::RequirementsList > results;
    QStringList progress;
};

// Runs the checker on fake modules and watches its signals. The first tests cover the entries, the
// verdict and the progress texts; the last two cover tearing the checker down while a check is
// still running, with and without abandoning it first.
class tst_RequirementsChecker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testEntry();
    void testVerdict_data();
    void testVerdict();
    void testProgressWhileWaiting();
    void testDestroyWaitsForChecks();
    void testAbandonDropsLateResults();
};

void
tst_RequirementsChecker::testEntry()
{
    // An entry made without any text functions must still answer: no details and an empty string,
    // not a call to an empty function.
    Selvane::RequirementEntry empty;
    QVERIFY( empty.name.isEmpty() );
    QVERIFY( !empty.isSatisfied && !empty.isMandatory );
    QVERIFY( !empty.hasDetails() );
    QVERIFY( empty.failureTextString().isEmpty() );

    QString language = QStringLiteral( "en" );
    // The lambda captures the variable by reference, so the text follows each later change to it.
    // The failure text is left unset.
    Selvane::RequirementEntry e { QStringLiteral( "ram" ), [ & ] { return language; }, {}, true, true };
    QVERIFY( e.hasDetails() );
    language = QStringLiteral( "de" );  // evaluated when shown, not when made
    QCOMPARE( e.checkTextString(), QStringLiteral( "de" ) );
    language.clear();
    // The function is still there, but its text is now empty, and that alone means there are no
    // details to show.
    QVERIFY( !e.hasDetails() );
}

void
tst_RequirementsChecker::testVerdict_data()
{
    QTest::addColumn< Lists >( "modules" );  // one list of entries per module
    QTest::addColumn< bool >( "verdict" );

    using L = Selvane::RequirementsList;
    QTest::newRow( "no modules" ) << Lists {} << true;
    // One module with an empty list, as opposed to no module at all; both must still reach a
    // verdict.
    QTest::newRow( "nothing to check" ) << Lists { L {} } << true;
    QTest::newRow( "all satisfied" ) << Lists { L { entry( QStringLiteral( "ram" ), true, true ),
                                                    entry( QStringLiteral( "power" ), true, false ) } }
                                     << true;
    // The failed entry is optional, so the verdict stays true. Only an entry that is mandatory and
    // unsatisfied makes it false, as "storage" does in the next row.
    QTest::newRow( "optional failure" ) << Lists { L { entry( QStringLiteral( "power" ), false, false ),
                                                       entry( QStringLiteral( "ram" ), true, true ) } }
                                        << true;
    QTest::newRow( "mandatory failure" ) << Lists { L { entry( QStringLiteral( "ram" ), true, true ) },
                                                    L {},
                                                    L { entry( QStringLiteral( "storage" ), false, true ),
                                                        entry( QStringLiteral( "x" ), true, true ) } }
                                         << false;
    // Twelve modules whose checks may end together, the odd-numbered ones mandatory. All are
    // satisfied, so the verdict is true, and it must still come just once.
    Lists many;
    for ( int i = 0; i < 12; ++i )
    {
        many << L { entry( QStringLiteral( "r%1" ).arg( i ), true, i % 2 ) };
    }
    QTest::newRow( "many at once" ) << many << true;
}

void
tst_RequirementsChecker::testVerdict()
{
    QFETCH( Lists, modules );
    QFETCH( bool, verdict );

    // Declared before the checker and so destroyed after it, which keeps the modules alive while
    // it may still use them. The vector can grow without moving the modules, so the raw pointers
    // stay valid.
    std::vector< std::unique_ptr< FakeModule > > owned;
    QVector< Selvane::Module* > pointers;
    int withEntries = 0;
    int entries = 0;
    for ( int i = 0; i < modules.count(); ++i )
    {
        owned.push_back( std::make_unique< FakeModule >( QStringLiteral( "m%1" ).arg( i ), modules.at( i ) ) );
        pointers << owned.back().get();
        // A module with an empty list sends no result signal. "mandatory failure" has three
        // modules holding 1, 0 and 2 entries, which makes 2 results and 3 entries.
        withEntries += modules.at( i ).isEmpty() ? 0 : 1;
        entries += modules.at( i ).count();
    }

    Selvane::RequirementsChecker checker( pointers );
    Recorder recorder( &checker );
    QSignalSpy complete( &checker, &Selvane::RequirementsChecker::requirementsComplete );
    QSignalSpy done( &checker, &Selvane::RequirementsChecker::done );
    bool completeBeforeDone = false;
    // Samples the count at the moment done() arrives; checking it afterwards would not reveal the
    // order of the two signals.
    connect(
        &checker, &Selvane::RequirementsChecker::done, this, [ & ] { completeBeforeDone = complete.count() == 1; } );

    // Started only after all connections are in place, so no signal can be missed, not even when
    // there is nothing to check.
    checker.run();
    QTRY_COMPARE( done.count(), 1 );
    QVERIFY( completeBeforeDone );
    QCOMPARE( complete.count(), 1 );
    QCOMPARE( complete.first().at( 0 ).toBool(), verdict );

    QCOMPARE( recorder.results.count(), withEntries );
    int received = 0;
    for ( const auto& list : qAsConst( recorder.results ) )
    {
        received += list.count();
    }
    QCOMPARE( received, entries );

    QStringList texts;
    for ( const QString& text : qAsConst( recorder.progress ) )
    {
        // A loaded machine may let the 1.2 s timer tick before the checks end.
        if ( !text.startsWith( QStringLiteral( "Waiting for" ) ) )
        {
            texts << text;
        }
    }
    // Unlike results, the completion text comes for every module, including those with empty
    // lists. Checks end in any order, so the loop looks for each text anywhere in the list.
    QCOMPARE( texts.count(), modules.count() );
    for ( int i = 0; i < modules.count(); ++i )
    {
        QVERIFY(
            texts.contains( QStringLiteral( "Requirements checking for module <i>m%1</i> is complete." ).arg( i ) ) );
    }

    // No further verdict, however often a watcher reports.
    checker.finished();
    // Handles events already queued, so a second verdict would have arrived before the count is
    // compared.
    QTest::qWait( 0 );
    QCOMPARE( complete.count(), 1 );
}

void
tst_RequirementsChecker::testProgressWhileWaiting()
{
    QSemaphore gate;
    FakeModule quick( QStringLiteral( "quick" ), { entry( QStringLiteral( "a" ), true, true ) } );
    // The mandatory entry fails, so the final verdict must be false, but only after the gate
    // opens.
    FakeModule slow( QStringLiteral( "slow" ), { entry( QStringLiteral( "b" ), false, true ) } );
    slow.gate = &gate;

    // However a check ends, the slow one is let through: the checker's
    // destructor waits for it.
    const auto letThrough = qScopeGuard( [ &gate ] { gate.release(); } );

    Selvane::RequirementsChecker checker( { &quick, &slow } );
    Recorder recorder( &checker );
    QSignalSpy complete( &checker, &Selvane::RequirementsChecker::requirementsComplete );
    checker.run();
    // Only the ticks below count: the 1.2 s timer must not add its own on a
    // loaded machine. It cannot have fired yet, as no event has run.
    QTimer* timer = checker.findChild< QTimer* >();
    QVERIFY( timer );
    timer->stop();
    // Waits until the quick module is finished and reported, so exactly one module is pending when
    // the ticks are counted.
    QTRY_VERIFY( quick.checked.loadAcquire() );
    QTRY_VERIFY(
        recorder.progress.contains( QStringLiteral( "Requirements checking for module <i>quick</i> is complete." ) ) );

    // Five ticks of the 1.2 s timer, without waiting six seconds for them.
    for ( int i = 0; i < 5; ++i )
    {
        // Called directly in place of the timer; five calls at 1.2 s each give the 6 seconds in
        // the text below.
        checker.reportProgress();
    }
    // Reports arrive through a queued connection, so the text needs the event loop before it shows
    // up. The list can't be empty here, as the quick module's text is already in it.
    QTRY_COMPARE( recorder.progress.last(), QStringLiteral( "Waiting for 1 module(s). (6 second(s))" ) );
    QCOMPARE( complete.count(), 0 );

    gate.release();
    QTRY_COMPARE( complete.count(), 1 );
    QCOMPARE( complete.first().at( 0 ).toBool(), false );

    // With nothing pending any more, the same call reports completion and no longer a waiting
    // time.
    checker.reportProgress();
    QTRY_COMPARE( recorder.progress.last(), QStringLiteral( "System-requirements checking is complete." ) );
}

void
tst_RequirementsChecker::testDestroyWaitsForChecks()
{
    auto module = std::make_unique< FakeModule >( QStringLiteral( "slow" ), Selvane::RequirementsList {} );
    // Keeps the check busy for 300 ms, so that the checker is destroyed while it is still going
    // on.
    module->slowMs = 300;
    auto checker = std::make_unique< Selvane::RequirementsChecker >( QVector< Selvane::Module* > { module.get() } );
    checker->run();

    // Torn down at once, as when the user quits during the checks: the
    // module must not be deleted under the running check.
    checker.reset();
    // Checked once, without retrying: if the destructor really waited, the flag is already set
    // when reset() returns.
    QVERIFY( module->checked.loadAcquire() );
    module.reset();
}

void
tst_RequirementsChecker::testAbandonDropsLateResults()
{
    QSemaphore gate;
    FakeModule quick( QStringLiteral( "quick" ), { entry( QStringLiteral( "a" ), true, true ) } );
    FakeModule slow( QStringLiteral( "slow" ), { entry( QStringLiteral( "b" ), false, true ) } );
    slow.gate = &gate;
    const auto letThrough = qScopeGuard( [ &gate ] { gate.release(); } );

    Selvane::RequirementsChecker checker( { &quick, &slow } );
    Recorder recorder( &checker );
    QSignalSpy complete( &checker, &Selvane::RequirementsChecker::requirementsComplete );
    checker.run();
    // The slow module is held at its gate, so the only list that can arrive is the quick one.
    // Waiting for it here keeps it from being lost to abandon().
    QTRY_COMPARE( recorder.results.size(), 1 );

    // Quitting: what the slow check finds afterwards is dropped, and there is no verdict.
    checker.abandon();
    QVERIFY( checker.isAbandoned() );
    gate.release();
    QTRY_VERIFY( slow.checked.loadAcquire() );
    // The flag is set before the check returns, so the worker may still be about to report. Once
    // the pool is idle, the wait below delivers anything that was queued, and only then does an
    // unchanged count prove that the result was dropped.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait( 50 );
    QCOMPARE( recorder.results.size(), 1 );
    QCOMPARE( recorder.results.first().first().name, QStringLiteral( "a" ) );
    QVERIFY(
        !recorder.progress.contains( QStringLiteral( "Requirements checking for module <i>slow</i> is complete." ) ) );
    // Both checks have ended by now, which would normally bring a verdict.
    QCOMPARE( complete.count(), 0 );

    // An abandoned checker goes at once, its check still running.
    QSemaphore secondGate;
    FakeModule hanging( QStringLiteral( "hanging" ), { entry( QStringLiteral( "c" ), true, true ) } );
    hanging.gate = &secondGate;
    const auto letSecondThrough = qScopeGuard( [ &secondGate ] { secondGate.release(); } );
    auto second = std::make_unique< Selvane::RequirementsChecker >( QVector< Selvane::Module* > { &hanging } );
    second->run();
    second->abandon();
    second.reset();
    // The gate has no permit yet, so the check can't have finished. Getting here at all shows that
    // the destructor did not wait, unlike in testDestroyWaitsForChecks().
    QVERIFY( !hanging.checked.loadAcquire() );
    secondGate.release();
    QTRY_VERIFY( hanging.checked.loadAcquire() );
    // The module is a local variable and its check outlived the checker, so the worker must be
    // finished before this function returns and destroys it.
    QThreadPool::globalInstance()->waitForDone();
}

// Queued connections and the timer need an event loop but no display, so a core application is
// enough.
QTEST_GUILESS_MAIN( tst_RequirementsChecker )

#include "tst_requirementschecker.moc"
