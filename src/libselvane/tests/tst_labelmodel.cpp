/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "locale/countrydata.h"
#include "locale/label.h"
#include "locale/labelmodel.h"

#include <QtTest>

using namespace SelvaneUtils::Locale;

// Checks the list of translations, the ways to look up a row in it, the country table and the
// texts a Label shows. Most tests read the one shared model from availableTranslations() and
// compare against fixed row numbers, so adding, removing or reordering a translation shifts the
// expected values in several tables. The fallback for bad rows is also tried on small models built
// on the spot, whose contents the test controls.
class tst_LabelModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testSharedModel();
    void testRows_data();
    void testRows();
    void testBadRows();
    void testData();
    void testFindLocale();
    void testFindCountry_data();
    void testFindCountry();
    void testCountryData_data();
    void testCountryData();
    void testLabels();
};

void
tst_LabelModel::testSharedModel()
{
    LabelModel* model = availableTranslations();
    QVERIFY( model );
    // The same pointer must come back on each call, as other tests here fetch the model anew and
    // expect the same rows.
    QCOMPARE( availableTranslations(), model );
    QCOMPARE( model->rowCount(), 47 );
    QCOMPARE( availableTranslationCodes().count(), 47 );
    // Joining 47 codes gives 46 separators, provided that no code is empty of its place or holds a
    // separator itself.
    QCOMPARE( availableTranslationCodes().join( QStringLiteral( ", " ) ).count( QStringLiteral( ", " ) ), 46 );
}

void
tst_LabelModel::testRows_data()
{
    QTest::addColumn< int >( "row" );
    QTest::addColumn< QString >( "id" );
    QTest::addColumn< int >( "language" );
    QTest::addColumn< int >( "script" );

    // The enum values pass through int because the columns are declared as int, and QTest wants
    // the streamed type to match the column.
    QTest::newRow( "first" ) << 0 << "ar" << int( QLocale::Arabic ) << int( QLocale::ArabicScript );
    QTest::newRow( "de" ) << 6 << "de" << int( QLocale::German ) << int( QLocale::LatinScript );
    QTest::newRow( "en" ) << 8 << "en" << int( QLocale::English ) << int( QLocale::LatinScript );
    QTest::newRow( "pt_BR" ) << 32 << "pt_BR" << int( QLocale::Portuguese ) << int( QLocale::LatinScript );
    QTest::newRow( "sr" ) << 39 << "sr" << int( QLocale::Serbian ) << int( QLocale::CyrillicScript );
    // Qt reads "sr@latin" as Cyrillic Serbian unless the script is given.
    QTest::newRow( "sr@latin" ) << 40 << "sr@latin" << int( QLocale::Serbian ) << int( QLocale::LatinScript );
    // Rows count from 0, so the last of 47 is row 46.
    QTest::newRow( "last" ) << 46 << "zh_TW" << int( QLocale::Chinese ) << int( QLocale::TraditionalChineseScript );
}

void
tst_LabelModel::testRows()
{
    QFETCH( int, row );
    QFETCH( QString, id );
    QFETCH( int, language );
    QFETCH( int, script );

    const Label& label = availableTranslations()->locale( row );
    QCOMPARE( label.id(), id );
    QCOMPARE( int( label.language() ), language );
    QCOMPARE( int( label.locale().script() ), script );
    // The labels only have to exist here; testLabels() compares exact texts.
    QVERIFY( !label.label().isEmpty() );
    QVERIFY( !label.englishLabel().isEmpty() );
}

void
tst_LabelModel::testBadRows()
{
    const LabelModel* model = availableTranslations();
    // A row outside 0..46 gives a usable label instead of failing. Both -1 and 47, one past the
    // end, fall back to English.
    QCOMPARE( model->locale( -1 ).id(), QStringLiteral( "en" ) );
    QCOMPARE( model->locale( 47 ).id(), QStringLiteral( "en" ) );

    const LabelModel small( { QStringLiteral( "de" ), QStringLiteral( "fr" ) } );
    QCOMPARE( small.rowCount(), 2 );
    // Without an English entry the fallback is the first row, here "de".
    QCOMPARE( small.locale( 5 ).id(), QStringLiteral( "de" ) );

    const LabelModel withUS( { QStringLiteral( "de" ), QStringLiteral( "en_GB" ), QStringLiteral( "en_US" ) } );
    // "en_US" is chosen although "en_GB" comes earlier, so not just any English entry will do as
    // the fallback.
    QCOMPARE( withUS.locale( -3 ).id(), QStringLiteral( "en_US" ) );
}

void
tst_LabelModel::testData()
{
    const LabelModel* model = availableTranslations();
    const QModelIndex de = model->index( 6 );
    QCOMPARE( model->data( de, Qt::DisplayRole ).toString(), model->locale( 6 ).label() );
    // Role 257 is Qt::UserRole + 1 and carries the English label, next to the native one under
    // DisplayRole.
    QCOMPARE( model->data( de, 257 ).toString(), model->locale( 6 ).englishLabel() );
    QVERIFY( model->data( de, 257 ).toString().startsWith( QStringLiteral( "German" ) ) );
    QVERIFY( !model->data( de, Qt::DecorationRole ).isValid() );
    QVERIFY( !model->data( QModelIndex(), Qt::DisplayRole ).isValid() );
    // Unlike locale(), data() has no fallback: one row past the end gives an invalid QVariant, as
    // does an index that points nowhere.
    QVERIFY( !model->data( model->index( 47 ), Qt::DisplayRole ).isValid() );
}

void
tst_LabelModel::testFindLocale()
{
    const LabelModel* model = availableTranslations();
    // The country decides between the two Portuguese rows: pt_PT is row 33, while pt_BR is row 32.
    QCOMPARE( model->find( QLocale( QStringLiteral( "pt_PT" ) ) ), 33 );
    // The script decides here. Latin Serbian is row 40, not the Cyrillic row 39.
    QCOMPARE( model->find( QLocale( QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia ) ), 40 );
    QCOMPARE( model->find( QLocale( QLocale::Welsh ) ), -1 );
    // Plain lambdas pick their overload by parameter type.
    QCOMPARE( model->find( []( const QLocale& l ) { return l.language() == QLocale::Spanish; } ), 10 );
    QCOMPARE( model->find( []( const Label& l ) { return l.id() == QLatin1String( "sv" ); } ), 41 );
    QCOMPARE( model->find( []( const Label& ) { return false; } ), -1 );
    // A string is taken as a country code, not as a translation id, so "ES" means Spain and leads
    // to the Spanish row.
    QCOMPARE( model->find( QStringLiteral( "ES" ) ), 10 );
}

void
tst_LabelModel::testFindCountry_data()
{
    QTest::addColumn< QString >( "code" );
    QTest::addColumn< int >( "row" );

    QTest::newRow( "Brazil: pt_BR, not pt_PT" ) << "BR" << 32;
    QTest::newRow( "Portugal" ) << "PT" << 33;
    // The row that fits both language and country wins. Spanish alone would give row 10, the first
    // match in testFindLocale().
    QTest::newRow( "Mexico: language and country" ) << "MX" << 11;
    // With no German row for Austria, the language alone decides and "AT" ends at the same row 6
    // as "DE".
    QTest::newRow( "Austria: first German" ) << "AT" << 6;
    QTest::newRow( "Germany" ) << "DE" << 6;
    QTest::newRow( "lower case" ) << "br" << 32;
    // A real country whose language has no row gives -1, just like the unknown code "QQ" below.
    QTest::newRow( "no translation" ) << "VN" << -1;
    QTest::newRow( "no such country" ) << "QQ" << -1;
    QTest::newRow( "three letters" ) << "DEU" << -1;
    QTest::newRow( "empty" ) << "" << -1;
}

void
tst_LabelModel::testFindCountry()
{
    QFETCH( QString, code );
    QFETCH( int, row );
    QCOMPARE( availableTranslations()->find( code ), row );
}

void
tst_LabelModel::testCountryData_data()
{
    QTest::addColumn< QString >( "code" );
    QTest::addColumn< int >( "country" );
    QTest::addColumn< int >( "language" );

    QTest::newRow( "DE" ) << "DE" << int( QLocale::Germany ) << int( QLocale::German );
    QTest::newRow( "BR" ) << "BR" << int( QLocale::Brazil ) << int( QLocale::Portuguese );
    QTest::newRow( "nl" ) << "nl" << int( QLocale::Netherlands ) << int( QLocale::Dutch );
    QTest::newRow( "RS" ) << "RS" << int( QLocale::Serbia ) << int( QLocale::Serbian );
    // Codes that cannot be resolved give 0, which is QLocale::AnyCountry, paired with AnyLanguage.
    // Callers can tell a miss from the values alone.
    QTest::newRow( "unknown" ) << "QQ" << 0 << int( QLocale::AnyLanguage );
    QTest::newRow( "too long" ) << "DEU" << 0 << int( QLocale::AnyLanguage );
    QTest::newRow( "empty" ) << "" << 0 << int( QLocale::AnyLanguage );
}

void
tst_LabelModel::testCountryData()
{
    QFETCH( QString, code );
    QFETCH( int, country );
    QFETCH( int, language );

    // The pair holds the country first and its language second.
    const auto data = countryData( code );
    QCOMPARE( int( data.first ), country );
    QCOMPARE( int( data.second ), language );
}

void
tst_LabelModel::testLabels()
{
    // AlwaysWithCountry adds the country in brackets, even for "de", which becomes "German
    // (Germany)" below.
    const Label withCountry( QStringLiteral( "pt_BR" ), Label::LabelFormat::AlwaysWithCountry );
    QCOMPARE( withCountry.englishLabel(), QStringLiteral( "Portuguese (Brazil)" ) );
    QCOMPARE( withCountry.name(), QStringLiteral( "pt_BR" ) );
    QVERIFY( withCountry.label().startsWith( QStringLiteral( "Português" ) ) );
    QVERIFY( !withCountry.isEnglish() );

    // With IfNeededWithCountry a bare "de" stays "Deutsch", as the id names no country.
    const Label plain( QStringLiteral( "de" ), Label::LabelFormat::IfNeededWithCountry );
    QCOMPARE( plain.label(), QStringLiteral( "Deutsch" ) );
    QCOMPARE( plain.englishLabel(), QStringLiteral( "German" ) );
    QCOMPARE( Label( QStringLiteral( "de" ), Label::LabelFormat::AlwaysWithCountry ).englishLabel(),
              QStringLiteral( "German (Germany)" ) );

    const Label latin( QStringLiteral( "sr@latin" ), Label::LabelFormat::AlwaysWithCountry );
    // The id stays as it was given, in the "@latin" form, while the label names script and country
    // together.
    QCOMPARE( latin.id(), QStringLiteral( "sr@latin" ) );
    QCOMPARE( latin.englishLabel(), QStringLiteral( "Serbian (Latin, Serbia)" ) );

    // Only "en" and "en_US" count as English here; "en_GB" does not. These are also the two ids
    // that the row fallback settles on in testBadRows().
    QVERIFY( Label( QStringLiteral( "en" ) ).isEnglish() );
    QVERIFY( Label( QStringLiteral( "en_US" ) ).isEnglish() );
    QVERIFY( !Label( QStringLiteral( "en_GB" ) ).isEnglish() );
}

QTEST_GUILESS_MAIN( tst_LabelModel )
#include "tst_labelmodel.moc"
