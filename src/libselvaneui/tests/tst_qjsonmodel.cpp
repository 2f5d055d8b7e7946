/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "models/qjsonmodel.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace
{
/// Every row below @p parent as "key=value", children in brackets, depth first.
QString
dump( const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex() )
{
    // Stays empty for a model without rows, so "{}" and "[]" both dump as an empty string.
    QStringList rows;
    for ( int r = 0; r < model.rowCount( parent ); ++r )
    {
        // Children hang below column 0, so the key index also serves as the parent for the
        // recursion.
        const QModelIndex key = model.index( r, 0, parent );
        QString row = key.data().toString() + QLatin1Char( '=' ) + model.index( r, 1, parent ).data().toString();
        // Brackets appear only where there are children, so an empty object inside an array shows
        // as "1=" and not "1=[]".
        if ( model.rowCount( key ) )
        {
            row += QLatin1Char( '[' ) + dump( model, key ) + QLatin1Char( ']' );
        }
        rows << row;
    }
    return rows.join( QLatin1Char( ' ' ) );
}
}  // namespace

// Loads JSON from bytes, files and devices and compares whole trees as dump() text, so a single
// string covers keys, values, order and nesting.
class tst_QJsonModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testRows_data();
    void testRows();
    void testInvalidKeepsTree();
    void testFiles();
    void testHeadersAndIcons();
};

void
tst_QJsonModel::testRows_data()
{
    QTest::addColumn< QByteArray >( "json" );
    QTest::addColumn< QString >( "rows" );

    QTest::newRow( "empty object" ) << QByteArray( "{}" ) << QString();
    QTest::newRow( "empty array" ) << QByteArray( "[]" ) << QString();
    // The text has "b" before "a", but rows come out in key order.
    QTest::newRow( "members sorted" ) << QByteArray( R"({"b": 1, "a": {"c": true}})" ) << "a=[c=true] b=1";
    QTest::newRow( "array indices" ) << QByteArray( R"(["x", "y", "z"])" ) << "0=x 1=y 2=z";
    // Numbers and booleans become plain text, markup stays as written, and null becomes empty
    // text, hence the bare "z=" at the end.
    QTest::newRow( "scalars as text" ) << QByteArray( R"({"n": 1.5, "f": false, "z": null, "s": "<b>"})" )
                                       << "f=false n=1.5 s=<b> z=";
    // Element 0 is [1, [2]], which gives 0=1 and 1=[0=2] inside its brackets; element 1 is {} and
    // has nothing to show.
    QTest::newRow( "nested arrays" ) << QByteArray( R"([[1, [2]], {}])" ) << "0=[0=1 1=[0=2]] 1=";
}

void
tst_QJsonModel::testRows()
{
    QFETCH( QByteArray, json );
    QFETCH( QString, rows );

    QJsonModel model( nullptr );
    // Attached before loading, so the tester also watches the model through its reset; in this
    // mode a broken model rule becomes a test failure.
    QAbstractItemModelTester tester( &model, QAbstractItemModelTester::FailureReportingMode::QtTest );
    QSignalSpy reset( &model, &QAbstractItemModel::modelReset );
    QVERIFY( model.loadJson( json ) );
    QCOMPARE( reset.count(), 1 );
    QCOMPARE( dump( model ), rows );
    QCOMPARE( model.columnCount(), 2 );

    // Every index leads back to its parent.
    if ( model.rowCount() )
    {
        const QModelIndex last = model.index( model.rowCount() - 1, 0 );
        QVERIFY( !model.parent( last ).isValid() );
        if ( model.rowCount( last ) )
        {
            QCOMPARE( model.parent( model.index( 0, 1, last ) ), last );
        }
        // In "members sorted" and "nested arrays" the first row has children, yet its value cell
        // must report none, or views would show them twice.
        QCOMPARE( model.rowCount( model.index( 0, 1 ) ), 0 );
    }
    // One past the last row; for an empty document that is row 0.
    QVERIFY( !model.index( model.rowCount(), 0 ).isValid() );
}

void
tst_QJsonModel::testInvalidKeepsTree()
{
    QJsonModel model( nullptr );
    QVERIFY( model.loadJson( R"({"kept": 1})" ) );
    // Created after the good load, so its count covers only the two failing ones. Zero means the
    // old tree was never torn down.
    QSignalSpy reset( &model, &QAbstractItemModel::modelReset );
    QVERIFY( !model.loadJson( "this is not JSON" ) );
    // Empty input is not a JSON document, so it counts as a failure and does not clear the tree.
    QVERIFY( !model.loadJson( "" ) );
    QCOMPARE( reset.count(), 0 );
    QCOMPARE( dump( model ), QStringLiteral( "kept=1" ) );
}

void
tst_QJsonModel::testFiles()
{
    QTemporaryDir dir;
    QVERIFY( dir.isValid() );
    const QString path = dir.filePath( QStringLiteral( "data.json" ) );
    QFile f( path );
    QVERIFY( f.open( QIODevice::WriteOnly ) );
    f.write( R"({"partitions": [{"fs": "ext4"}]})" );
    // Closing flushes the buffered text, so the model reads the complete file.
    f.close();

    QJsonModel model( nullptr );
    QVERIFY( model.load( path ) );
    QCOMPARE( dump( model ), QStringLiteral( "partitions=[0=[fs=ext4]]" ) );

    QVERIFY( !model.load( dir.filePath( QStringLiteral( "missing.json" ) ) ) );
    QCOMPARE( dump( model ), QStringLiteral( "partitions=[0=[fs=ext4]]" ) );

    QBuffer buffer;
    buffer.setData( R"([true])" );
    QVERIFY( buffer.open( QIODevice::ReadOnly ) );
    QVERIFY( model.load( &buffer ) );
    // The new tree replaces the old one entirely; nothing of "partitions" may remain.
    QCOMPARE( dump( model ), QStringLiteral( "0=true" ) );
}

void
tst_QJsonModel::testHeadersAndIcons()
{
    QJsonModel model( nullptr );
    QCOMPARE( model.headerData( 0, Qt::Horizontal, Qt::DisplayRole ).toString(), QStringLiteral( "key" ) );
    QCOMPARE( model.headerData( 1, Qt::Horizontal, Qt::DisplayRole ).toString(), QStringLiteral( "value" ) );
    QVERIFY( !model.headerData( 2, Qt::Horizontal, Qt::DisplayRole ).isValid() );
    QVERIFY( !model.headerData( 0, Qt::Vertical, Qt::DisplayRole ).isValid() );

    QPixmap pixmap( 8, 8 );
    pixmap.fill( Qt::red );
    // Icons are kept per JSON type. Only strings get one here, so "a" has an icon and the number
    // "b" has none.
    model.setIcon( QJsonValue::String, QIcon( pixmap ) );
    QVERIFY( model.loadJson( R"({"a": "text", "b": 2})" ) );

    QVERIFY( !model.index( 0, 0 ).data( Qt::DecorationRole ).value< QIcon >().isNull() );
    QVERIFY( model.index( 1, 0 ).data( Qt::DecorationRole ).value< QIcon >().isNull() );
    // Decoration belongs to the key column; the value cell gives no data at all for this role.
    QVERIFY( !model.index( 0, 1 ).data( Qt::DecorationRole ).isValid() );
    QVERIFY( !model.index( 0, 0 ).data( Qt::ToolTipRole ).isValid() );
}

// QPixmap and QIcon need a GUI application, so this can't be the GUI-less main.
QTEST_MAIN( tst_QJsonModel )

#include "tst_qjsonmodel.moc"
