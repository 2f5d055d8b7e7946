/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include <boost/python.hpp>

#include "globalstorage.h"
#include "jobqueue.h"
#include "python/globalstoragepythonwrapper.h"
#include "python/interpreter.h"
#include "python/variant.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace bp = boost::python;
using namespace SelvanePython;

// Follows values between Python objects and global storage through the wrapper, and checks which
// store a wrapper uses. Qt Test runs the slots in the order of declaration, and that order counts:
// testFallbackStore() expects that no wrapper has set up the fallback store yet. Each test holds
// the interpreter lock while it handles Python objects.
class tst_PythonGlobalStorage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testFallbackStore();
    void testQueueStore();
    void testStoreGone();
};

void
tst_PythonGlobalStorage::initTestCase()
{
    // Has to come first: the tests below take Interpreter::Lock and create Python objects.
    QVERIFY( Interpreter::start() );
}

void
tst_PythonGlobalStorage::testFallbackStore()
{
    // With no queue alive, the wrappers below have no other store to turn to, and until the first
    // of them is made globalStorageInstance() returns null.
    QVERIFY( !Selvane::JobQueue::instance() );
    QCOMPARE( GlobalStoragePythonWrapper::globalStorageInstance(), nullptr );

    // Declared before the wrappers and Python objects, so it is destroyed after them and they are
    // released while the lock is still held.
    Interpreter::Lock lock;
    GlobalStoragePythonWrapper first( nullptr );
    Selvane::GlobalStorage* fallback = GlobalStoragePythonWrapper::globalStorageInstance();
    QVERIFY( fallback );
    first.insert( "seen", bp::object( 5 ) );

    // A later wrapper with a null store sees the same fallback store.
    GlobalStoragePythonWrapper second( nullptr );
    QCOMPARE( GlobalStoragePythonWrapper::globalStorageInstance(), fallback );
    QVERIFY( second.contains( "seen" ) );
    QCOMPARE( bp::extract< int >( second.value( "seen" ) )(), 5 );
    QCOMPARE( fallback->value( QStringLiteral( "seen" ) ), QVariant( 5 ) );
}

void
tst_PythonGlobalStorage::testQueueStore()
{
    Selvane::JobQueue queue;
    Selvane::GlobalStorage* store = queue.globalStorage();
    store->insert( QStringLiteral( "fromCpp" ), QVariantList { true, 2 } );
    // Attached after "fromCpp" was inserted, so the spy counts only changes made through the
    // wrapper: two inserts, then one removal, make 3.
    QSignalSpy changed( store, &Selvane::GlobalStorage::changed );

    Interpreter::Lock lock;
    GlobalStoragePythonWrapper wrapper( store );
    wrapper.insert( "flag", bp::eval( "True" ) );
    wrapper.insert( "alpha", bp::eval( "{'x': [1, None]}" ) );
    QCOMPARE( changed.count(), 2 );
    // In Python, bool is a subclass of int. Checking the type makes sure that True was not stored
    // as the number 1.
    QCOMPARE( store->value( QStringLiteral( "flag" ) ).userType(), int( QMetaType::Bool ) );
    QCOMPARE( store->value( QStringLiteral( "alpha" ) ),
              QVariant( QVariantMap { { QStringLiteral( "x" ), QVariantList { 1, QVariant() } } } ) );

    QCOMPARE( wrapper.count(), 3 );
    // The keys come back sorted, not in the order of insertion, which was "fromCpp", "flag",
    // "alpha".
    QCOMPARE(
        variantFromPyObject( wrapper.keys() ),
        QVariant( QVariantList { QStringLiteral( "alpha" ), QStringLiteral( "flag" ), QStringLiteral( "fromCpp" ) } ) );
    QCOMPARE( variantFromPyObject( wrapper.value( "fromCpp" ) ), QVariant( QVariantList { true, 2 } ) );
    // A missing key gives None instead of raising an exception, so only contains() can tell it
    // from a stored None.
    QVERIFY( wrapper.value( "absent" ).is_none() );
    QVERIFY( !wrapper.contains( "absent" ) );

    // Returns how many entries were removed: 1 at first, then 0 once the key is gone.
    QCOMPARE( wrapper.remove( "flag" ), 1 );
    QCOMPARE( changed.count(), 3 );
    QCOMPARE( wrapper.remove( "flag" ), 0 );
    QVERIFY( !store->contains( QStringLiteral( "flag" ) ) );
}

void
tst_PythonGlobalStorage::testStoreGone()
{
    // On the heap, so that the store can be deleted while the wrapper is still in scope.
    auto* store = new Selvane::GlobalStorage();
    Interpreter::Lock lock;
    GlobalStoragePythonWrapper wrapper( store );
    wrapper.insert( "k", bp::object( 1 ) );
    delete store;

    // A script that kept the wrapper must not reach freed memory.
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "global storage of a Python wrapper is gone" ) ) );
    // The key was in the deleted store, so it is no longer found. The insert that follows lands in
    // the fallback store, where the last check reads it.
    QVERIFY( !wrapper.contains( "k" ) );
    wrapper.insert( "afterwards", bp::object( 2 ) );
    QCOMPARE( GlobalStoragePythonWrapper::globalStorageInstance()->value( QStringLiteral( "afterwards" ) ),
              QVariant( 2 ) );
}

QTEST_GUILESS_MAIN( tst_PythonGlobalStorage )

#include "tst_pythonglobalstorage.moc"
