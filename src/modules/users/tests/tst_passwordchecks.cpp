/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

// The password checks, libpwquality's among them with its real dictionary.

#include "checkpwquality.h"

#include <QRegularExpression>
#include <QTest>

#include <pwquality.h>

#include <cstdlib>
#include <cstring>

// Runs the password checks over tables of passwords and limits and compares the text that filter()
// gives, where an empty text means that the password is accepted. Each test fills a list of its
// own through the add_check functions, so no state passes from one to the next. Settings that make
// no sense must leave that list empty instead of adding a check. The last tests go below the
// checks and feed result codes to PWSettingsHolder directly, to compare its explanations. Expected
// log lines have to be announced before the call that logs them, and an announced line that does
// not come fails the test.
class tst_PasswordChecks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testDefaultCheck();
    void testLength_data();
    void testLength();
    void testNoLengthCheck_data();
    void testNoLengthCheck();
    void testQuality_data();
    void testQuality();
    void testQualityThreshold_data();
    void testQualityThreshold();
    void testQualityOptions();
    void testNoQualityCheck_data();
    void testNoQualityCheck();
    void testExplanation_data();
    void testExplanation();
    void testExplanationTakesAuxiliaryValue();
};

void
tst_PasswordChecks::testDefaultCheck()
{
    // A check made without a rule has nothing to refuse, not even a null string.
    const PasswordCheck check;
    QVERIFY( check.filter( QString() ).isEmpty() );
    QVERIFY( check.filter( QStringLiteral( "anything" ) ).isEmpty() );
}

void
tst_PasswordChecks::testLength_data()
{
    QTest::addColumn< QString >( "key" );
    QTest::addColumn< QVariant >( "limit" );
    QTest::addColumn< QString >( "password" );
    QTest::addColumn< QString >( "failure" );

    const QString tooShort = QStringLiteral( "Password is too short" );
    const QString tooLong = QStringLiteral( "Password is too long" );
    QTest::newRow( "min 8, 7 characters" ) << "minLength" << QVariant( 8 ) << "1234567" << tooShort;
    QTest::newRow( "min 8, 8 characters" ) << "minLength" << QVariant( 8 ) << "12345678" << QString();
    // The limit may come as text: "3" counts as the number 3, and "ab" with its 2 characters falls
    // below it.
    QTest::newRow( "min as text" ) << "minLength" << QVariant( QStringLiteral( "3" ) ) << "ab" << tooShort;
    QTest::newRow( "max 5, 6 characters" ) << "maxLength" << QVariant( 5 ) << "123456" << tooLong;
    QTest::newRow( "max 5, 5 characters" ) << "maxLength" << QVariant( 5 ) << "12345" << QString();
    // QString length: characters outside the BMP count twice, as in the page.
    QTest::newRow( "max 2, umlauts" ) << "maxLength" << QVariant( 2 ) << "äö" << QString();
}

void
tst_PasswordChecks::testLength()
{
    QFETCH( QString, key );
    QFETCH( QVariant, limit );
    QFETCH( QString, password );
    QFETCH( QString, failure );

    PasswordCheckList checks;
    // The pattern starts with the key, so the function for the other limit would log a line that
    // does not match.
    QTest::ignoreMessage( QtDebugMsg, QRegularExpression( key + QStringLiteral( " set to" ) ) );
    if ( key == QStringLiteral( "minLength" ) )
    {
        add_check_minLength( checks, limit );
    }
    else
    {
        add_check_maxLength( checks, limit );
    }
    // Checked before first(), which must not be called on an empty list.
    QCOMPARE( checks.count(), 1 );
    QCOMPARE( checks.first().filter( password ), failure );
}

// Limits that give no usable positive number: zero, a negative one, text that does not convert and
// an invalid QVariant. Each goes to both functions in the test.
void
tst_PasswordChecks::testNoLengthCheck_data()
{
    QTest::addColumn< QVariant >( "limit" );
    QTest::newRow( "zero" ) << QVariant( 0 );
    QTest::newRow( "negative" ) << QVariant( -3 );
    QTest::newRow( "not a number" ) << QVariant( QStringLiteral( "eight" ) );
    QTest::newRow( "absent" ) << QVariant();
}

void
tst_PasswordChecks::testNoLengthCheck()
{
    QFETCH( QVariant, limit );
    PasswordCheckList checks;
    add_check_minLength( checks, limit );
    add_check_maxLength( checks, limit );
    QVERIFY( checks.isEmpty() );
}

void
tst_PasswordChecks::testQuality_data()
{
    QTest::addColumn< QString >( "password" );
    QTest::addColumn< QString >( "failure" );

    QTest::newRow( "dictionary word" ) << "password"
                                       << "The password fails the dictionary check - it is based on a dictionary word";
    // Four characters against the minlen=8 that testQuality() sets; the 8 in the message comes
    // from that setting.
    QTest::newRow( "too short" ) << "aB3$"
                                 << "The password is shorter than 8 characters";
    QTest::newRow( "palindrome-free strong" ) << "Vq7#mZr2!pLw" << QString();
}

void
tst_PasswordChecks::testQuality()
{
    QFETCH( QString, password );
    QFETCH( QString, failure );

    PasswordCheckList checks;
    add_check_libpwquality( checks, QVariantList { QStringLiteral( "minlen=8" ) } );
    QCOMPARE( checks.count(), 1 );
    // Both refused rows are errors of the library, which are logged as warnings. A password that
    // merely scores too low has no such line announced in testQualityThreshold().
    if ( !failure.isEmpty() )
    {
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "libpwquality error" ) ) );
    }
    QCOMPARE( checks.first().filter( password ), failure );
}

void
tst_PasswordChecks::testQualityThreshold_data()
{
    QTest::addColumn< QString >( "password" );
    QTest::addColumn< int >( "score" );
    QTest::addColumn< QString >( "failure" );

    // Scores of libpwquality with its dictionary and minlen=8; a password passes from 40 up.
    QTest::newRow( "score 37" ) << "Xk7#mZq2" << 37 << "Password is too weak";
    // Exactly the threshold, so this row fails if the comparison excludes 40 itself.
    QTest::newRow( "score 40" ) << "Tq9z.w4x" << 40 << QString();
    QTest::newRow( "score 59" ) << "Zjqvkxwm37" << 59 << QString();
}

void
tst_PasswordChecks::testQualityThreshold()
{
    QFETCH( QString, password );
    QFETCH( QString, failure );

    // The score itself first, so that another dictionary shows as such.
    PWSettingsHolder holder;
    QCOMPARE( holder.set( QStringLiteral( "minlen=8" ) ), 0 );
    // QTEST fetches the column "score" itself, which is why the score has no QFETCH above.
    QTEST( holder.check( password ), "score" );

    PasswordCheckList checks;
    add_check_libpwquality( checks, QVariantList { QStringLiteral( "minlen=8" ) } );
    QCOMPARE( checks.count(), 1 );
    // The verdict itself, and the text the page shows for it.
    QCOMPARE( checks.first().accepts( password ), failure.isEmpty() );
    QCOMPARE( checks.first().filter( password ), failure );
}

// A bad option is warned about and skipped without losing the good ones beside it: minclass=3
// still gives one check, and that check still applies it.
void
tst_PasswordChecks::testQualityOptions()
{
    PasswordCheckList checks;
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "unrecognized libpwquality setting nosuchoption=1" ) ) );
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "unrecognized libpwquality setting 12" ) ) );
    // The 12 is a number among texts; it is reported under its text form, as any unknown option
    // is.
    add_check_libpwquality( checks,
                            QVariantList { QStringLiteral( "minclass=3" ), QStringLiteral( "nosuchoption=1" ), 12 } );
    QCOMPARE( checks.count(), 1 );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "libpwquality error -18" ) ) );
    // Only lower-case letters, so one character class where minclass=3 asks for three.
    QCOMPARE( checks.first().filter( QStringLiteral( "qzxwvkjhgfmn" ) ),
              QStringLiteral( "The password contains less than 3 character classes" ) );
}

void
tst_PasswordChecks::testNoQualityCheck_data()
{
    QTest::addColumn< QVariant >( "value" );
    QTest::addColumn< QString >( "warning" );
    QTest::newRow( "empty list" ) << QVariant( QVariantList() ) << QString();
    QTest::newRow( "only unknown options" ) << QVariant( QVariantList { QStringLiteral( "bogus=3" ) } )
                                            << QStringLiteral( "unrecognized libpwquality setting bogus=3" );
    // The option itself would be valid, but it stands alone instead of in a list, and that is
    // enough to refuse it.
    QTest::newRow( "a string" ) << QVariant( QStringLiteral( "minlen=8" ) )
                                << QStringLiteral( "libpwquality settings is not a list" );
    QTest::newRow( "a number" ) << QVariant( 8 ) << QStringLiteral( "libpwquality settings is not a list" );
}

void
tst_PasswordChecks::testNoQualityCheck()
{
    QFETCH( QVariant, value );
    QFETCH( QString, warning );
    if ( !warning.isEmpty() )
    {
        // Escaped so that the warning is matched as plain text, whatever characters a new row
        // brings.
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QRegularExpression::escape( warning ) ) );
    }
    PasswordCheckList checks;
    add_check_libpwquality( checks, value );
    QVERIFY( checks.isEmpty() );
}

// Results from 0 up are scores, negative ones are error codes. A code may come with a number or a
// text as its auxiliary value, and a row sets at most one of the two.
void
tst_PasswordChecks::testExplanation_data()
{
    QTest::addColumn< int >( "result" );
    QTest::addColumn< qintptr >( "number" );
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< QString >( "explanation" );

    // The two sides of the threshold: 40 has nothing to explain, 39 is too weak.
    QTest::newRow( "score 40" ) << 40 << qintptr( 0 ) << QString() << QString();
    QTest::newRow( "score 39" ) << 39 << qintptr( 0 ) << QString() << "Password is too weak";
    QTest::newRow( "score 0" ) << 0 << qintptr( 0 ) << QString() << "Password is too weak";
    QTest::newRow( "-14 with 8" ) << -14 << qintptr( 8 ) << QString() << "The password is shorter than 8 characters";
    // Without a number the message falls back to a wording that names no length, rather than claim
    // 0 characters.
    QTest::newRow( "-14 without" ) << -14 << qintptr( 0 ) << QString() << "The password is too short";
    QTest::newRow( "-5 with text" ) << -5 << qintptr( 0 ) << "frob"
                                    << "Unknown setting - frob";
    QTest::newRow( "-2 with text" ) << -2 << qintptr( 0 ) << "minlen"
                                    << "Bad integer value of setting - minlen";
    QTest::newRow( "-9" ) << -9 << qintptr( 0 ) << QString() << "The password is too similar to the old one";
    QTest::newRow( "-21" ) << -21 << qintptr( 0 ) << QString() << "The password is the same as the old one";
    QTest::newRow( "-29 with 4" ) << -29 << qintptr( 4 ) << QString()
                                  << "The password contains monotonic sequence longer than 4 characters";
    // This code and the one below have no text of their own and get the general one.
    QTest::newRow( "-30" ) << -30 << qintptr( 0 ) << QString() << "Unknown error";
    QTest::newRow( "-100" ) << -100 << qintptr( 0 ) << QString() << "Unknown error";
}

void
tst_PasswordChecks::testExplanation()
{
    QFETCH( int, result );
    QFETCH( qintptr, number );
    QFETCH( QString, text );
    QFETCH( QString, explanation );

    PWSettingsHolder holder;
    // Text values are the caller's to free, as libpwquality hands them out.
    void* aux = text.isEmpty() ? reinterpret_cast< void* >( number )
                               : static_cast< void* >( strdup( text.toUtf8().constData() ) );
    holder.setLastResult( result, aux );
    QCOMPARE( holder.explanation(), explanation );
}

// Explaining uses up the auxiliary value: the first call can name the 8, the second has only the
// code left and gives the general wording. A caller who needs the text twice has to keep the
// string.
void
tst_PasswordChecks::testExplanationTakesAuxiliaryValue()
{
    PWSettingsHolder holder;
    holder.setLastResult( -14, reinterpret_cast< void* >( qintptr( 8 ) ) );
    QCOMPARE( holder.explanation(), QStringLiteral( "The password is shorter than 8 characters" ) );
    QCOMPARE( holder.explanation(), QStringLiteral( "The password is too short" ) );
}

// No widget is used, so the tests run without a display.
QTEST_GUILESS_MAIN( tst_PasswordChecks )

#include "tst_passwordchecks.moc"
