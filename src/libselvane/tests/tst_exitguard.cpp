/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "utils/exitguard.h"

#include <QAtomicInt>
#include <QSemaphore>
#include <QTest>
#include <QThread>

class tst_ExitGuard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testNestedGuards();
    void testCloseWaitsForHeldGuard();
};

void
tst_ExitGuard::testNestedGuards()
{
    // A guarded span may call code that guards itself.
    const SelvaneUtils::ExitGuard outer;
    const SelvaneUtils::ExitGuard inner;
    QVERIFY( true );
}

void
tst_ExitGuard::testCloseWaitsForHeldGuard()
{
    // Last in this program: once closed, no guard can be taken any more.
    QSemaphore held;
    QSemaphore release;
    QAtomicInt undone { 0 };
    QThread* worker = QThread::create(
        [ & ]
        {
            const SelvaneUtils::ExitGuard guard;  // "mounted"
            held.release();
            release.acquire();
            undone.storeRelease( 1 );  // "unmounted"
        } );
    worker->start();
    held.acquire();

    QAtomicInt closed { 0 };
    QThread* closer = QThread::create(
        [ & ]
        {
            SelvaneUtils::closeExitGuards();
            closed.storeRelease( 1 );
        } );
    closer->start();
    QTest::qWait( 200 );
    QCOMPARE( closed.loadAcquire(), 0 );  // still waiting for the span to end

    release.release();
    QVERIFY( closer->wait( 10000 ) );
    QCOMPARE( undone.loadAcquire(), 1 );
    QCOMPARE( closed.loadAcquire(), 1 );
    QVERIFY( worker->wait( 10000 ) );
    delete worker;
    delete closer;
}

QTEST_GUILESS_MAIN( tst_ExitGuard )

#include "tst_exitguard.moc"
