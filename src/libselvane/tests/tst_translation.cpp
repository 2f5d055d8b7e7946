/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "locale/label.h"
#include "utils/retranslator.h"
#include "utils/translation.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace SelvaneUtils;

namespace
{
// Held in variables so that lupdate does not take the test's look-ups for texts of its own.
const char* const s_processContext = "ProcessResult";
const char* const s_crashedText = "External command crashed.";
const char* const s_brandingContext = "Branding";
const char* const s_welcomeText = "Welcome to %1";

QString
crashed()
{
    return QCoreApplication::translate( s_processContext, s_crashedText );
}

QString
welcome()
{
    return QCoreApplication::translate( s_brandingContext, s_welcomeText );
}

QList< QPointer< QTranslator > >
translators( const QObject& parent )
{
    QList< QPointer< QTranslator > > list;
    for ( auto* t : parent.findChildren< QTranslator* >( QString(), Qt::FindDirectChildrenOnly ) )
    {
        list.append( t );
    }
    return list;
}

const QString s_german = QStringLiteral( "Externer Befehl ist abgestürzt." );
const QString s_english = QStringLiteral( "External command crashed." );
}  // namespace

class tst_Translation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testLocaleName_data();
    void testLocaleName();
    void testResources();
    void testLanguageSwitch();
    void testReplace();
    void testBranding();
    void testParentGone();
};

void
tst_Translation::testLocaleName_data()
{
    QTest::addColumn< QLocale >( "locale" );
    QTest::addColumn< QString >( "name" );

    QTest::newRow( "C" ) << QLocale::c() << "en";
    QTest::newRow( "German" ) << QLocale( QStringLiteral( "de_DE" ) ) << "de_DE";
    QTest::newRow( "hyphen" ) << QLocale( QStringLiteral( "pt-BR" ) ) << "pt_BR";
    QTest::newRow( "Serbian Latin" ) << QLocale( QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia )
                                     << "sr@latin";
    QTest::newRow( "Serbian Latin, Montenegro" )
        << QLocale( QLocale::Serbian, QLocale::LatinScript, QLocale::Montenegro ) << "sr@latin";
    QTest::newRow( "Serbian Cyrillic" ) << QLocale( QLocale::Serbian, QLocale::CyrillicScript, QLocale::Serbia )
                                        << "sr_RS";
    QTest::newRow( "sr@latin label" ) << SelvaneUtils::Locale::Label::localeForCode( QStringLiteral( "sr@latin" ) )
                                      << "sr@latin";
}

void
tst_Translation::testLocaleName()
{
    QFETCH( QLocale, locale );
    QFETCH( QString, name );

    QObject parent;
    installTranslator( locale, QString(), &parent );
    QCOMPARE( translatorLocaleName(), name );
    QVERIFY( !translatorLocaleName().contains( QLatin1Char( '-' ) ) );
}

void
tst_Translation::testResources()
{
    QVERIFY( QFile::exists( QStringLiteral( ":/lang/selvane_en.qm" ) ) );
    QVERIFY( QFile::exists( QStringLiteral( ":/lang/selvane_de.qm" ) ) );
}

void
tst_Translation::testLanguageSwitch()
{
    QObject parent;
    installTranslator( QLocale::c(), QString(), &parent );

    QLabel label;
    int runs = 0;
    Retranslator::attachRetranslator( &label,
                                      [ & ]
                                      {
                                          ++runs;
                                          label.setText( crashed() );
                                      } );
    QCOMPARE( runs, 1 );
    QCOMPARE( label.text(), s_english );

    // German of Germany finds selvane_de through the toolkit's fall-back to the language.
    installTranslator( QLocale( QStringLiteral( "de_DE" ) ), QString(), &parent );
    QCOMPARE( translatorLocaleName(), QStringLiteral( "de_DE" ) );
    QTRY_COMPARE( label.text(), s_german );

    // A language without a translation falls back to English.
    installTranslator( QLocale( QStringLiteral( "fr_FR" ) ), QString(), &parent );
    QTRY_COMPARE( label.text(), s_english );
}

void
tst_Translation::testReplace()
{
    QTemporaryDir dir;
    QVERIFY( dir.isValid() );
    const QString prefix = dir.filePath( QStringLiteral( "none" ) );  // directory exists, no files

    QObject parent;
    installTranslator( QLocale( QStringLiteral( "de" ) ), prefix, &parent );
    const auto first = translators( parent );
    QCOMPARE( first.count(), 2 );  // branding and application

    // No prefix: the branding translator stays, the application one is replaced.
    installTranslator( QLocale( QStringLiteral( "fr" ) ), QString(), &parent );
    const auto second = translators( parent );
    QCOMPARE( second.count(), 2 );
    QCOMPARE( first.count( nullptr ), 1 );
    QVERIFY( second.contains( first.first() ) || second.contains( first.last() ) );

    // A prefix whose directory is missing changes nothing for the branding either.
    installTranslator( QLocale( QStringLiteral( "de" ) ), dir.filePath( QStringLiteral( "gone/x" ) ), &parent );
    QCOMPARE( translators( parent ).count(), 2 );

    // A second prefixed call replaces both.
    const auto third = translators( parent );
    installTranslator( QLocale( QStringLiteral( "de" ) ), prefix, &parent );
    QCOMPARE( third.count( nullptr ), 2 );
    QCOMPARE( translators( parent ).count(), 2 );
}

void
tst_Translation::testBranding()
{
    const QString prefix = QStringLiteral( SELVANE_BRANDTEST_DIR "/brandtest" );
    QVERIFY( QFile::exists( prefix + QStringLiteral( "_de.qm" ) ) );

    QObject parent;
    installTranslator( QLocale( QStringLiteral( "de_CH" ) ), prefix, &parent );
    QCOMPARE( welcome(), QStringLiteral( "Willkommen bei %1" ) );
    // Installed later, the application's translation wins where both translate a text.
    QCOMPARE( crashed(), s_german );

    // Without a branding file for the language, the branding's English (missing here) is tried.
    installTranslator( QLocale( QStringLiteral( "nl" ) ), prefix, &parent );
    QCOMPARE( welcome(), QStringLiteral( "Welcome to %1" ) );
}

void
tst_Translation::testParentGone()
{
    // The translators die with their parent; the next call must not touch them again.
    {
        QObject parent;
        installTranslator(
            QLocale( QStringLiteral( "de" ) ), QStringLiteral( SELVANE_BRANDTEST_DIR "/brandtest" ), &parent );
        QCOMPARE( crashed(), s_german );
    }
    QCOMPARE( crashed(), s_english );
    QObject parent;
    installTranslator(
        QLocale( QStringLiteral( "de" ) ), QStringLiteral( SELVANE_BRANDTEST_DIR "/brandtest" ), &parent );
    QCOMPARE( crashed(), s_german );
}

QTEST_MAIN( tst_Translation )
#include "tst_translation.moc"
