/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "localeconfiguration.h"

#include <QTest>

// Checks how a language, the available locales and a country become a guessed configuration, and
// how a configuration turns into a map and a language tag. The two tests with data methods run
// once for each row; testMapAndEmpty() builds a configuration step by step. No state is shared
// between them, as each creates its own LocaleConfiguration.
class tst_LocaleConfiguration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testGuess_data();
    void testGuess();
    void testSetLanguage_data();
    void testSetLanguage();
    void testMapAndEmpty();
};

void
tst_LocaleConfiguration::testGuess_data()
{
    QTest::addColumn< QString >( "languageLocale" );
    QTest::addColumn< QStringList >( "available" );
    QTest::addColumn< QString >( "country" );
    QTest::addColumn< QString >( "language" );
    QTest::addColumn< QString >( "formats" );

    const QString enUS = QStringLiteral( "en_US.UTF-8" );
    // With no locales to choose from, both language and formats fall back to en_US.UTF-8.
    QTest::newRow( "nothing available" ) << QStringLiteral( "de_DE" ) << QStringList() << QStringLiteral( "DE" ) << enUS
                                         << enUS;
    // The country beats the exact language match: de_DE is available, yet AT leads to de_AT.UTF-8
    // for both results.
    QTest::newRow( "two UTF-8 entries, country variant" )
        << QStringLiteral( "de_DE" ) << QStringList { QStringLiteral( "de_AT.UTF-8" ), QStringLiteral( "de_DE.UTF-8" ) }
        << QStringLiteral( "AT" ) << QStringLiteral( "de_AT.UTF-8" ) << QStringLiteral( "de_AT.UTF-8" );
    // Two available locales belong to US, en_US and es_US. The formats must take en_US, while the
    // language stays German.
    QTest::newRow( "country table" ) << QStringLiteral(
        "de_DE" ) << QStringList { QStringLiteral( "de_DE.UTF-8" ), enUS, QStringLiteral( "es_US.UTF-8" ) }
                                     << QStringLiteral( "US" ) << QStringLiteral( "de_DE.UTF-8" ) << enUS;
    QTest::newRow( "portuguese follows the country" )
        << QStringLiteral( "pt_PT" ) << QStringList { QStringLiteral( "pt_BR.UTF-8" ), QStringLiteral( "pt_PT.UTF-8" ) }
        << QStringLiteral( "BR" ) << QStringLiteral( "pt_BR.UTF-8" ) << QStringLiteral( "pt_BR.UTF-8" );
    // No available locale belongs to JP, so the formats follow the language.
    QTest::newRow( "country without locale" )
        << QStringLiteral( "fr_FR" ) << QStringList { QStringLiteral( "fr_FR.UTF-8" ) } << QStringLiteral( "JP" )
        << QStringLiteral( "fr_FR.UTF-8" ) << QStringLiteral( "fr_FR.UTF-8" );
    // Language and formats may differ: ja_JP is the one locale for JP and sets the formats, but
    // the language remains en_US.
    QTest::newRow( "single entry for the country" )
        << QStringLiteral( "en_US" ) << QStringList { enUS, QStringLiteral( "ja_JP.UTF-8" ) } << QStringLiteral( "JP" )
        << enUS << QStringLiteral( "ja_JP.UTF-8" );
    // Without a language the result is en_US.UTF-8 even though the list lacks it; the formats
    // still come from the country.
    QTest::newRow( "empty language" ) << QString() << QStringList { QStringLiteral( "nl_NL.UTF-8" ) }
                                      << QStringLiteral( "NL" ) << enUS << QStringLiteral( "nl_NL.UTF-8" );
}

void
tst_LocaleConfiguration::testGuess()
{
    QFETCH( QString, languageLocale );
    QFETCH( QStringList, available );
    QFETCH( QString, country );
    QFETCH( QString, language );
    QFETCH( QString, formats );

    const auto lc = LocaleConfiguration::fromLanguageAndLocation( languageLocale, available, country );
    QCOMPARE( lc.language(), language );
    const auto map = lc.toMap();
    // The ten entries are LANG and nine format keys, all of them filled by the guess.
    QCOMPARE( map.size(), 10 );
    for ( auto it = map.constBegin(); it != map.constEnd(); ++it )
    {
        // LANG was compared above and may differ from the formats, so it is left out here.
        if ( it.key() != QLatin1String( "LANG" ) )
        {
            QCOMPARE( it.value(), formats );
        }
    }
    // A guess must not look like a choice of the user, so both flags stay false.
    QVERIFY( !lc.languageChosen && !lc.formatsChosen );
}

void
tst_LocaleConfiguration::testSetLanguage_data()
{
    QTest::addColumn< QString >( "language" );
    QTest::addColumn< QString >( "bcp47" );

    // The expected tag has neither territory nor encoding: en_US.UTF-8 becomes "en".
    QTest::newRow( "en" ) << QStringLiteral( "en_US.UTF-8" ) << QStringLiteral( "en" );
    QTest::newRow( "pt" ) << QStringLiteral( "pt_BR.UTF-8" ) << QStringLiteral( "pt" );
    QTest::newRow( "no country" ) << QStringLiteral( "de" ) << QStringLiteral( "de" );
}

void
tst_LocaleConfiguration::testSetLanguage()
{
    QFETCH( QString, language );
    QFETCH( QString, bcp47 );

    LocaleConfiguration lc;
    lc.setLanguage( language );
    QCOMPARE( lc.language(), language );
    QCOMPARE( lc.toBcp47(), bcp47 );
}

void
tst_LocaleConfiguration::testMapAndEmpty()
{
    LocaleConfiguration lc;
    QVERIFY( lc.isEmpty() );
    QVERIFY( lc.toMap().isEmpty() );

    lc.setLanguage( QStringLiteral( "de_DE.UTF-8" ) );
    QVERIFY( !lc.isEmpty() );
    // Setting the language leaves the format fields empty, and empty fields do not appear in the
    // map.
    QCOMPARE( lc.toMap().keys(), QStringList { QStringLiteral( "LANG" ) } );

    lc.lc_time = QStringLiteral( "nl_NL.UTF-8" );
    QCOMPARE( lc.toMap().value( QStringLiteral( "LC_TIME" ) ), QStringLiteral( "nl_NL.UTF-8" ) );
    // LANG and LC_TIME: the one format field that was set adds exactly one entry.
    QCOMPARE( lc.toMap().size(), 2 );

    // Only the BCP47 tag, with an empty language: still empty.
    LocaleConfiguration tagOnly;
    tagOnly.setLanguage( QString() );
    QVERIFY( tagOnly.isEmpty() );
}

QTEST_GUILESS_MAIN( tst_LocaleConfiguration )

#include "tst_localeconfiguration.moc"
