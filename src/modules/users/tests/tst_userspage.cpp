/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

// The users page driven through its widgets, and the step that configures it.

#include "createuserjob.h"
#include "sethostnamejob.h"
#include "setpasswordjob.h"
#include "userspage.h"
#include "usersviewstep.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "testsupport/jobfixture.h"
#include "utils/string.h"
#include "utils/variant.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace
{
// Drives a live UsersPage through key events sent to widgets looked up by object name, then checks
// what comes out: error labels, icons, readiness, the job list and the global storage. The later
// tests build a UsersViewStep from YAML text instead and check the storage, the check boxes and
// the jobs it collects on leaving. A fresh queue and page surround every test row, so values
// written to the storage by one row cannot reach the next. Neither the page nor the step is handed
// the queue, yet what they write is read back through m_queue, so it has to exist before they are
// used.
QLineEdit*
edit( QWidget* page, const char* name )
{
    return page->findChild< QLineEdit* >( QLatin1String( name ) );
}

// Searches the whole tree below the page. An unknown name gives null, and the callers dereference
// the result at once, so renaming a widget in the form crashes a test here rather than failing it
// neatly.
QLabel*
label( QWidget* page, const char* name )
{
    return page->findChild< QLabel* >( QLatin1String( name ) );
}

QCheckBox*
box( QWidget* page, const char* name )
{
    return page->findChild< QCheckBox* >( QLatin1String( name ) );
}

/// Types @p text into the field as a user would, key by key (an empty text empties it the same way).
void
type( QLineEdit* field, const QString& text )
{
    field->setFocus();
    // Selecting first makes the first key replace the old content. Without it a second call would
    // append: "r00x" followed by "r00t" would leave "r00xr00t" in the field.
    field->selectAll();
    // Backspace removes the selection as a real edit, so textEdited is emitted; in a field that is
    // already empty there is nothing to remove and no signal follows.
    if ( text.isEmpty() )
    {
        QTest::keyClick( field, Qt::Key_Backspace );
    }
    // An empty text counts as ASCII too, since all_of is true for an empty range; keyClicks then
    // sends nothing and the function returns after the Backspace above.
    const bool ascii = std::all_of(
        text.cbegin(), text.cend(), []( QChar c ) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; } );
    if ( ascii )
    {
        QTest::keyClicks( field, text );
        return;
    }
    // Mixed text goes one character at a time to keep its order: in "Zoë" the Z and the o are sent
    // as key clicks and the ë as an event carrying text. The page therefore sees each intermediate
    // value, just as with keyClicks.
    for ( const QChar c : text )
    {
        if ( c.unicode() < 0x7f && c.unicode() >= 0x20 )
        {
            QTest::keyClick( field, char( c.unicode() ) );
        }
        else
        {
            // Qt's key tables know ASCII only: an accented letter comes as its text.
            QTest::sendKeyEvent( QTest::Click, field, Qt::Key_unknown, QString( c ), Qt::NoModifier );
        }
    }
}

// A label without a pixmap returns a null one, so this tells whether some icon is shown, not
// which. A tick and a cross look the same here; the tests tell them apart by the error text beside
// the icon.
bool
hasImage( QLabel* l )
{
    return l->pixmap( Qt::ReturnByValue ).isNull() == false;
}

/// Fills a page so that it is ready: name, passwords; login and host name come from the suggestions.
void
fillPage( QWidget* page, const QString& password = QStringLiteral( "pa55word" ) )
{
    // "Tamsin Bree" becomes the login "tamsinb" and the host name "tamsin-pc", which later tests
    // compare literally. This relies on neither of those fields having been edited before the
    // call.
    type( edit( page, "textBoxFullName" ), QStringLiteral( "Tamsin Bree" ) );
    type( edit( page, "textBoxUserPassword" ), password );
    type( edit( page, "textBoxUserVerifiedPassword" ), password );
}
}  // namespace

// Qt Test runs the private slots in the order declared, feeding a test from the slot of the same
// name ending in _data where there is one. init() and cleanup() are not tests themselves: they run
// around every test, and for a test with data around each of its rows.
class tst_UsersPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void testSuggestions_data();
    void testSuggestions();
    void testSuggestionsStopAfterEdit();
    void testFullName_data();
    void testFullName();
    void testLoginName_data();
    void testLoginName();
    void testHostName_data();
    void testHostName();
    void testPasswords_data();
    void testPasswords();
    void testRootPassword();
    void testCreateJobs();
    void testNoRootPassword();
    void testNotReady();
    void testLanguageChange();
    void testScreenshot();

    void testStepConfiguration_data();
    void testStepConfiguration();
    void testStepPasswordRequirements();
    void testStepContradictoryLengths();
    void testStepWrongTypes_data();
    void testStepWrongTypes();
    void testStepLeave();
    void testFactory();

private:
    // Declared before the page so that the page is destroyed first, even when the members go
    // without cleanup().
    std::unique_ptr< Selvane::JobQueue > m_queue;
    std::unique_ptr< UsersPage > m_page;
};

void
tst_UsersPage::init()
{
    // The queue comes first because the page writes its results into the global storage that the
    // queue holds.
    m_queue = std::make_unique< Selvane::JobQueue >();
    m_page = std::make_unique< UsersPage >();
    // A child widget reports isVisible() only when its window is shown as well, so the checks on
    // the root password fields depend on this call.
    m_page->show();
    QVERIFY( QTest::qWaitForWindowExposed( m_page.get() ) );
}

void
tst_UsersPage::cleanup()
{
    // The reverse of init(): the page goes while the queue and its storage still exist.
    m_page.reset();
    m_queue.reset();
}

void
tst_UsersPage::testSuggestions_data()
{
    QTest::addColumn< QString >( "fullName" );
    QTest::addColumn< QString >( "login" );
    QTest::addColumn< QString >( "host" );

    // The login is the first word in lower case followed by the initials of the others: tamsin + b
    // + h + v. The host name is the first word with "-pc" behind it.
    QTest::newRow( "four words" ) << "Tamsin Bree Holloway Vant"
                                  << "tamsinbhv"
                                  << "tamsin-pc";
    // A dash and an apostrophe split words just as a blank does, giving Ona, Rill, O and Vesk,
    // hence ona + r + o + v.
    QTest::newRow( "punctuation" ) << "Ona-Rill O'Vesk"
                                   << "onarov"
                                   << "ona-pc";
    // The rule would give "2ndo", but a login may not begin with a digit, so the field stays
    // empty. A host name may, and is still suggested.
    QTest::newRow( "login fails its pattern" ) << "2nd Officer" << QString() << "2nd-pc";
    // With no word left there is nothing to build on, and the host field must stay empty rather
    // than show a bare "-pc".
    QTest::newRow( "punctuation only" ) << "!!!" << QString() << QString();
    // Accented letters are reduced to their base letters before the names are built: Zoë gives zoe
    // and Å gives the initial a.
    QTest::newRow( "diacritics" ) << "Zoë Ångström"
                                  << "zoea"
                                  << "zoe-pc";
    // Leading, trailing and repeated blanks produce no empty words, so just ada and l remain.
    QTest::newRow( "blanks around" ) << "  Ada   Lovelace "
                                     << "adal"
                                     << "ada-pc";
    // The suggestion is set even when too long; the check then says so.
    QTest::newRow( "reserved name" ) << "Games"
                                     << "games"
                                     << "games-pc";
}

void
tst_UsersPage::testSuggestions()
{
    QFETCH( QString, fullName );
    QFETCH( QString, login );
    QFETCH( QString, host );

    type( edit( m_page.get(), "textBoxFullName" ), fullName );
    QCOMPARE( edit( m_page.get(), "textBoxUsername" )->text(), login );
    QCOMPARE( edit( m_page.get(), "textBoxHostname" )->text(), host );
    // The full name is accepted in each row, even where no login or host name can be made from it.
    QVERIFY( hasImage( label( m_page.get(), "labelFullName" ) ) );
    if ( !login.isEmpty() )
    {
        QVERIFY( hasImage( label( m_page.get(), "labelUsername" ) ) );
    }
    // A suggested login goes through the same check as a typed one: "games" is filled in and then
    // reported as taken.
    if ( login == QStringLiteral( "games" ) )
    {
        QCOMPARE( label( m_page.get(), "labelUsernameError" )->text(),
                  QStringLiteral( "This username is already used by the system. Choose another one." ) );
    }
    else
    {
        QCOMPARE( label( m_page.get(), "labelUsernameError" )->text(), QString() );
    }
    // An empty host name is not an error message, merely a missing icon, so the text is empty in
    // all rows while the icon follows the content.
    QCOMPARE( label( m_page.get(), "labelHostnameError" )->text(), QString() );
    QCOMPARE( hasImage( label( m_page.get(), "labelHostname" ) ), !host.isEmpty() );
}

void
tst_UsersPage::testSuggestionsStopAfterEdit()
{
    QLineEdit* full = edit( m_page.get(), "textBoxFullName" );
    QLineEdit* login = edit( m_page.get(), "textBoxUsername" );
    QLineEdit* host = edit( m_page.get(), "textBoxHostname" );

    // The login still follows the full name here, which proves that the later silence comes from
    // the edit and not from a missing connection.
    type( full, QStringLiteral( "Tamsin Bree" ) );
    QCOMPARE( login->text(), QStringLiteral( "tamsinb" ) );
    // Emptying the login field is an edit too: no more suggestions for it.
    type( login, QString() );
    QVERIFY( login->text().isEmpty() );
    type( full, QStringLiteral( "Ona Vesk" ) );
    QVERIFY( login->text().isEmpty() );
    // Each field keeps its own record of being edited: touching the login has not stopped the
    // suggestions for the host name.
    QCOMPARE( host->text(), QStringLiteral( "ona-pc" ) );

    // From here on both fields belong to the user, and a new full name must change neither.
    type( host, QStringLiteral( "mybox" ) );
    type( full, QStringLiteral( "Ada Lovelace" ) );
    QCOMPARE( host->text(), QStringLiteral( "mybox" ) );
    QVERIFY( login->text().isEmpty() );

    // An empty full name clears neither edited field.
    type( full, QString() );
    QCOMPARE( host->text(), QStringLiteral( "mybox" ) );
    QVERIFY( !hasImage( label( m_page.get(), "labelFullName" ) ) );
}

void
tst_UsersPage::testFullName_data()
{
    QTest::addColumn< QString >( "fullName" );
    QTest::addColumn< bool >( "valid" );

    QTest::newRow( "plain" ) << "Ada Lovelace" << true;
    QTest::newRow( "comma, as in a GECOS field" ) << "Ada Lovelace, Room 3" << true;
    // A colon separates the fields of a passwd line and a newline ends the line, so either one
    // inside a full name would shift the fields or begin another record. A comma stays within its
    // field and is accepted.
    QTest::newRow( "colon" ) << "Ada:Lovelace" << false;
    QTest::newRow( "tab" ) << "Ada\tLovelace" << false;
    QTest::newRow( "newline" ) << "Ada\nroot::0:0::/:/bin/sh" << false;
}

void
tst_UsersPage::testFullName()
{
    QFETCH( QString, fullName );
    QFETCH( bool, valid );

    // Starting from a ready page means that a later false can be put down to the new full name.
    fillPage( m_page.get() );
    QVERIFY( m_page->isReady() );
    // setText does not count as typing, and a line edit's keys cannot produce a tab: edit it as if pasted.
    QLineEdit* full = edit( m_page.get(), "textBoxFullName" );
    full->setText( fullName );
    // Created just before the signal, so that what it records comes from this edit and not from
    // filling the page. last() needs at least one entry: a page that stopped emitting checkReady
    // would break the test there.
    QSignalSpy ready( m_page.get(), &UsersPage::checkReady );
    Q_EMIT full->textEdited( fullName );
    QCOMPARE( m_page->isReady(), valid );
    QCOMPARE( ready.last().first().toBool(), valid );
    // A refused name differs from an accepted one in its error text; the icon label carries an
    // image in both cases.
    QCOMPARE( label( m_page.get(), "labelFullNameError" )->text().isEmpty(), valid );
    QVERIFY( hasImage( label( m_page.get(), "labelFullName" ) ) );
}

void
tst_UsersPage::testLoginName_data()
{
    QTest::addColumn< QString >( "login" );
    QTest::addColumn< QString >( "message" );

    const QString tooLong = QStringLiteral( "Your username is too long." );
    const QString invalid = QStringLiteral(
        "Your username contains invalid characters. Only lowercase letters and numbers are allowed." );
    const QString reserved = QStringLiteral( "This username is already used by the system. Choose another one." );
    // The limit lies between these two rows: 31 characters pass and 32 are too long.
    QTest::newRow( "31 characters" ) << QString( 31, QLatin1Char( 'a' ) ) << QString();
    QTest::newRow( "32 characters" ) << QString( 32, QLatin1Char( 'a' ) ) << tooLong;
    // Underscore and dollar pass in these positions. "_daemon" is also a different name from the
    // reserved "daemon" below, as the comparison is with the whole name.
    QTest::newRow( "leading underscore" ) << "_daemon" << QString();
    QTest::newRow( "trailing dollar" ) << "build$" << QString();
    QTest::newRow( "capital" ) << "Admin" << invalid;
    QTest::newRow( "leading digit" ) << "9lives" << invalid;
    QTest::newRow( "dash first" ) << "-o" << invalid;
    QTest::newRow( "root" ) << "root" << reserved;
    QTest::newRow( "daemon" ) << "daemon" << reserved;
    // Names of groups are refused as well as names of users, and this holds on a page that has had
    // no configuration.
    QTest::newRow( "a system group" ) << "sudo" << reserved;
}

void
tst_UsersPage::testLoginName()
{
    QFETCH( QString, login );
    QFETCH( QString, message );

    // The rest of the page is made valid first, so readiness in this test depends on the login
    // alone.
    fillPage( m_page.get() );
    type( edit( m_page.get(), "textBoxUsername" ), login );
    QCOMPARE( label( m_page.get(), "labelUsernameError" )->text(), message );
    QVERIFY( hasImage( label( m_page.get(), "labelUsername" ) ) );
    QCOMPARE( m_page->isReady(), message.isEmpty() );

    // An empty login is a third state beside good and bad: no icon and no message, but the page is
    // not ready.
    type( edit( m_page.get(), "textBoxUsername" ), QString() );
    QVERIFY( !hasImage( label( m_page.get(), "labelUsername" ) ) );
    QVERIFY( label( m_page.get(), "labelUsernameError" )->text().isEmpty() );
    QVERIFY( !m_page->isReady() );
}

void
tst_UsersPage::testHostName_data()
{
    QTest::addColumn< QString >( "host" );
    QTest::addColumn< QString >( "message" );

    const QString tooShort = QStringLiteral( "Your hostname is too short." );
    const QString tooLong = QStringLiteral( "Your hostname is too long." );
    const QString invalid = QStringLiteral(
        "Your hostname contains invalid characters. Only letters, numbers and dashes are allowed." );
    // Length is checked before characters: a single dash would also break the rule on leading
    // dashes, yet it is reported as too short.
    QTest::newRow( "one letter" ) << "a" << tooShort;
    QTest::newRow( "one dash" ) << "-" << tooShort;
    // 63 characters is the greatest length of one DNS label, so 63 pass and 64 do not.
    QTest::newRow( "63 characters" ) << QString( 63, QLatin1Char( 'h' ) ) << QString();
    QTest::newRow( "64 characters" ) << QString( 64, QLatin1Char( 'h' ) ) << tooLong;
    QTest::newRow( "underscore" ) << "my_host" << QString();
    QTest::newRow( "capitals and digit" ) << "PC-1" << QString();
    QTest::newRow( "leading dash" ) << "-host" << invalid;
    // The field takes a single label, not a full domain name, so a dot counts as an invalid
    // character. Underscores and capitals are accepted.
    QTest::newRow( "dot" ) << "host.local" << invalid;
}

void
tst_UsersPage::testHostName()
{
    QFETCH( QString, host );
    QFETCH( QString, message );

    fillPage( m_page.get() );
    type( edit( m_page.get(), "textBoxHostname" ), host );
    QCOMPARE( label( m_page.get(), "labelHostnameError" )->text(), message );
    QCOMPARE( m_page->isReady(), message.isEmpty() );
}

void
tst_UsersPage::testPasswords_data()
{
    QTest::addColumn< QString >( "first" );
    QTest::addColumn< QString >( "second" );
    QTest::addColumn< bool >( "withChecks" );
    QTest::addColumn< QString >( "message" );
    QTest::addColumn< bool >( "image" );

    const QString mismatch = QStringLiteral( "Your passwords do not match!" );
    // Two empty fields match, but they earn neither an icon nor a message, and the page must still
    // not be ready.
    QTest::newRow( "both empty" ) << QString() << QString() << false << QString() << false;
    // One empty field is treated as a mismatch and not as unfinished typing, so the message
    // appears as soon as the first password has a character.
    QTest::newRow( "one empty" ) << "abc" << QString() << false << mismatch << true;
    QTest::newRow( "different" ) << "abc"
                                 << "abd" << false << mismatch << true;
    // Without configured checks there is no minimum: equal passwords of one character are enough.
    QTest::newRow( "equal, no checks" ) << "a"
                                        << "a" << false << QString() << true;
    // The checks run in the order added: maxLength before minLength here.
    QTest::newRow( "first failing check" ) << "abcdefghijk"
                                           << "abcdefghijk" << true << "Password is too long" << true;
    // Two characters are below the maximum of 8, so the first check passes and the second, with
    // its minimum of 4, supplies the message. "abcdef" below has 6 and satisfies both.
    QTest::newRow( "second check" ) << "ab"
                                    << "ab" << true << "Password is too short" << true;
    QTest::newRow( "passes both" ) << "abcdef"
                                   << "abcdef" << true << QString() << true;
}

void
tst_UsersPage::testPasswords()
{
    QFETCH( QString, first );
    QFETCH( QString, second );
    QFETCH( bool, withChecks );
    QFETCH( QString, message );
    QFETCH( bool, image );

    if ( withChecks )
    {
        // ignoreMessage does more than silence output: the test fails if the message does not
        // arrive. It has to be registered before the call that logs it.
        QTest::ignoreMessage( QtDebugMsg, QRegularExpression( QStringLiteral( "maxLength set to 8" ) ) );
        QTest::ignoreMessage( QtDebugMsg, QRegularExpression( QStringLiteral( "minLength set to 4" ) ) );
        m_page->addPasswordCheck( QStringLiteral( "maxLength" ), 8 );
        m_page->addPasswordCheck( QStringLiteral( "minLength" ), 4 );
    }
    type( edit( m_page.get(), "textBoxFullName" ), QStringLiteral( "Tamsin Bree" ) );
    type( edit( m_page.get(), "textBoxUserPassword" ), first );
    type( edit( m_page.get(), "textBoxUserVerifiedPassword" ), second );
    QCOMPARE( label( m_page.get(), "labelUserPasswordError" )->text(), message );
    QCOMPARE( hasImage( label( m_page.get(), "labelUserPassword" ) ), image );
    // Ready needs both an icon and no message. The row with two empty fields fails the first
    // condition, mismatches and failed checks fail the second.
    QCOMPARE( m_page->isReady(), image && message.isEmpty() );
}

void
tst_UsersPage::testRootPassword()
{
    fillPage( m_page.get() );
    QCheckBox* reuse = box( m_page.get(), "checkBoxReusePassword" );
    QLineEdit* root = edit( m_page.get(), "textBoxRootPassword" );
    // By default the user's password also serves for root, so the root fields are hidden and do
    // not hold the page back.
    QVERIFY( reuse->isVisible() && reuse->isChecked() );
    QVERIFY( !root->isVisible() );
    QVERIFY( m_page->isReady() );

    QSignalSpy ready( m_page.get(), &UsersPage::checkReady );
    // The click goes near the left edge, onto the box itself. A check box reacts only over its
    // indicator and text, and the middle of a wide widget may lie beyond both.
    QTest::mouseClick( reuse, Qt::LeftButton, {}, QPoint( 4, reuse->height() / 2 ) );
    QVERIFY( !reuse->isChecked() );
    QVERIFY( root->isVisible() );
    // The root pair counts from the moment it is shown, and it is still empty. No key was pressed,
    // so unticking alone has to send out the new status.
    QVERIFY( !m_page->isReady() );
    QCOMPARE( ready.last().first().toBool(), false );

    type( root, QStringLiteral( "r00t" ) );
    type( edit( m_page.get(), "textBoxVerifiedRootPassword" ), QStringLiteral( "r00x" ) );
    QCOMPARE( label( m_page.get(), "labelRootPasswordError" )->text(),
              QStringLiteral( "Your passwords do not match!" ) );
    QVERIFY( !m_page->isReady() );
    type( edit( m_page.get(), "textBoxVerifiedRootPassword" ), QStringLiteral( "r00t" ) );
    QVERIFY( m_page->isReady() );
    QCOMPARE( ready.last().first().toBool(), true );

    const auto jobs = m_page->createJobs( {} );
    QCOMPARE( jobs.count(), 4 );
    // Root's password job comes third, behind the two jobs for the user. The cast gives null for
    // another class, so the check below guards both the type and the position; the pointer is
    // borrowed from the jobs list, which must stay alive.
    auto* rootJob = qobject_cast< SetPasswordJob* >( jobs.at( 2 ).data() );
    QVERIFY( rootJob );
    QCOMPARE( rootJob->userName(), QStringLiteral( "root" ) );
    QCOMPARE( rootJob->password(), QStringLiteral( "r00t" ) );
    QCOMPARE( m_queue->globalStorage()->value( QStringLiteral( "reuseRootPassword" ) ), QVariant( false ) );
}

void
tst_UsersPage::testCreateJobs()
{
    // Set before the page is filled; it shows up twice below, as a flag in the user job and as the
    // autologinUser entry in the storage.
    m_page->setAutologinDefault( true );
    fillPage( m_page.get(), QStringLiteral( "s3cret" ) );
    const auto jobs = m_page->createJobs( { QStringLiteral( "audio" ), QStringLiteral( "video" ) } );
    QCOMPARE( jobs.count(), 4 );

    // The order of the list is part of the contract: the account is created first, because a
    // password can be set only for a user that exists, then come the user's password, root's
    // password and the host name.
    auto* create = qobject_cast< CreateUserJob* >( jobs.at( 0 ).data() );
    QVERIFY( create );
    QCOMPARE( create->userName(), QStringLiteral( "tamsinb" ) );
    QCOMPARE( create->fullName(), QStringLiteral( "Tamsin Bree" ) );
    QVERIFY( create->autologin() );
    // The groups given to createJobs() arrive in the user job unchanged and in the same order.
    QCOMPARE( create->defaultGroups(), QStringList( { QStringLiteral( "audio" ), QStringLiteral( "video" ) } ) );
    auto* user = qobject_cast< SetPasswordJob* >( jobs.at( 1 ).data() );
    QVERIFY( user );
    QCOMPARE( user->userName(), QStringLiteral( "tamsinb" ) );
    QCOMPARE( user->password(), QStringLiteral( "s3cret" ) );
    auto* root = qobject_cast< SetPasswordJob* >( jobs.at( 2 ).data() );
    QVERIFY( root );
    QCOMPARE( root->userName(), QStringLiteral( "root" ) );
    // The reuse box is still ticked, so root receives the user's password although the root fields
    // were left empty.
    QCOMPARE( root->password(), QStringLiteral( "s3cret" ) );
    auto* host = qobject_cast< SetHostNameJob* >( jobs.at( 3 ).data() );
    QVERIFY( host );
    QCOMPARE( host->hostname(), QStringLiteral( "tamsin-pc" ) );

    const auto* gs = m_queue->globalStorage();
    QCOMPARE( gs->value( QStringLiteral( "reuseRootPassword" ) ), QVariant( true ) );
    QCOMPARE( gs->value( QStringLiteral( "hostname" ) ).toString(), QStringLiteral( "tamsin-pc" ) );
    QCOMPARE( gs->value( QStringLiteral( "autologinUser" ) ).toString(), QStringLiteral( "tamsinb" ) );
    QCOMPARE( gs->value( QStringLiteral( "username" ) ).toString(), QStringLiteral( "tamsinb" ) );
    const QString scrambled = gs->value( QStringLiteral( "password" ) ).toString();
    QVERIFY( scrambled != QStringLiteral( "s3cret" ) );
    // obscure() undoes itself: applied to the stored text it returns what was typed. A reader of
    // the "password" entry therefore has to pass it through the same function once.
    QCOMPARE( SelvaneUtils::obscure( scrambled ), QStringLiteral( "s3cret" ) );
}

void
tst_UsersPage::testNoRootPassword()
{
    // Hides the choice about root altogether, which must take the root fields out of the readiness
    // check as well.
    m_page->setWriteRootPassword( false );
    QCheckBox* reuse = box( m_page.get(), "checkBoxReusePassword" );
    QVERIFY( !reuse->isVisible() );
    // Unticked yet hidden: the root pair still does not count.
    reuse->setChecked( false );
    fillPage( m_page.get() );
    QVERIFY( m_page->isReady() );

    const auto jobs = m_page->createJobs( {} );
    QCOMPARE( jobs.count(), 4 );
    auto* root = qobject_cast< SetPasswordJob* >( jobs.at( 2 ).data() );
    QVERIFY( root );
    QCOMPARE( root->userName(), QStringLiteral( "root" ) );
    // The list keeps its four entries and its order; what changes is that root's job carries an
    // empty password.
    QVERIFY( root->password().isEmpty() );
    // The two entries are absent, not false or empty, so a reader of the storage has to allow for
    // a missing key. The second is missing because automatic login is off by default.
    QVERIFY( !m_queue->globalStorage()->contains( QStringLiteral( "reuseRootPassword" ) ) );
    QVERIFY( !m_queue->globalStorage()->contains( QStringLiteral( "autologinUser" ) ) );
}

void
tst_UsersPage::testNotReady()
{
    type( edit( m_page.get(), "textBoxFullName" ), QStringLiteral( "Tamsin Bree" ) );
    // One password alone leaves the pair unequal, while the name, the login and the host name are
    // already in place.
    type( edit( m_page.get(), "textBoxUserPassword" ), QStringLiteral( "abc" ) );
    QVERIFY( !m_page->isReady() );
    // On an unready page createJobs() has no side effects: it returns no jobs and writes nothing,
    // so a half-filled page cannot leave partial data behind.
    QVERIFY( m_page->createJobs( {} ).isEmpty() );
    QCOMPARE( m_queue->globalStorage()->count(), 0 );
}

void
tst_UsersPage::testLanguageChange()
{
    // An invalid login puts up an error text, which gives the language change something to act on.
    type( edit( m_page.get(), "textBoxUsername" ), QStringLiteral( "Admin" ) );
    QVERIFY( !label( m_page.get(), "labelUsernameError" )->text().isEmpty() );
    QEvent change( QEvent::LanguageChange );
    // sendEvent() handles the event before it returns, so the labels can be checked on the next
    // line, and the event may live on the stack.
    QCoreApplication::sendEvent( m_page.get(), &change );
    // The message was made in the old language, so it is cleared. The icon stays, and with it the
    // sign that the field holds something.
    QVERIFY( label( m_page.get(), "labelUsernameError" )->text().isEmpty() );
    QVERIFY( hasImage( label( m_page.get(), "labelUsername" ) ) );
    QVERIFY(
        label( m_page.get(), "username_extra_label_2" )->text().contains( QStringLiteral( "after installation" ) ) );
}

void
tst_UsersPage::testScreenshot()
{
    const QString shots = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    // Without a target directory the test is skipped, so an ordinary run writes no files.
    if ( shots.isEmpty() )
    {
        QSKIP( "Set SELVANE_TEST_SCREENSHOT_DIR (and run under xvfb-run) for a screenshot of the page." );
    }
    m_page->resize( 862, 683 );
    type( edit( m_page.get(), "textBoxFullName" ), QStringLiteral( "Tamsin Bree Holloway" ) );
    type( edit( m_page.get(), "textBoxUserPassword" ), QStringLiteral( "abc" ) );
    type( edit( m_page.get(), "textBoxUserVerifiedPassword" ), QStringLiteral( "abd" ) );
    // Unticking shows the root fields, so that the picture contains them with their matching
    // passwords.
    box( m_page.get(), "checkBoxReusePassword" )->setChecked( false );
    type( edit( m_page.get(), "textBoxRootPassword" ), QStringLiteral( "r00t" ) );
    type( edit( m_page.get(), "textBoxVerifiedRootPassword" ), QStringLiteral( "r00t" ) );
    // save() returns false when the file cannot be written, for instance because the directory
    // does not exist, and the test then fails.
    QVERIFY( m_page->grab().save( shots + QStringLiteral( "/users-page.png" ) ) );
    type( edit( m_page.get(), "textBoxHostname" ), QStringLiteral( "host.local" ) );
    // The password mismatch from above is still in place, so the second picture shows three errors
    // together.
    type( edit( m_page.get(), "textBoxUsername" ), QStringLiteral( "Admin" ) );
    QVERIFY( m_page->grab().save( shots + QStringLiteral( "/users-page-errors.png" ) ) );
}

void
tst_UsersPage::testStepConfiguration_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QStringList >( "groups" );
    QTest::addColumn< QVariantMap >( "storage" );
    QTest::addColumn< bool >( "reuseVisible" );
    QTest::addColumn< bool >( "reuseChecked" );
    QTest::addColumn< bool >( "autologinChecked" );

    // Used when defaultGroups is missing or is not a list, as in the first two rows.
    const QStringList fallback { QStringLiteral( "lp" ),      QStringLiteral( "video" ), QStringLiteral( "network" ),
                                 QStringLiteral( "storage" ), QStringLiteral( "wheel" ), QStringLiteral( "audio" ) };
    // A shell is stored even when the configuration names none, unlike the other keys, which
    // appear in the storage only when given.
    const QVariantMap bash { { QStringLiteral( "userShell" ), QStringLiteral( "/bin/bash" ) } };

    QTest::newRow( "empty" ) << QByteArray( "{}" ) << fallback << bash << true << true << false;
    QTest::newRow( "groups as a string" )
        << QByteArray( "defaultGroups: wheel\n" ) << fallback << bash << true << true << false;
    // The quotes make "false" a text and not a boolean. It is ignored, so the reuse box stays
    // visible and setRootPassword does not reach the storage.
    QTest::newRow( "setRootPassword as text" )
        << QByteArray( "defaultGroups: [ a ]\nsetRootPassword: \"false\"\n" ) << QStringList { QStringLiteral( "a" ) }
        << bash << true << true << false;
    // Empty is not the same as missing: an empty list means no groups and brings no fallback, and
    // an empty shell is stored as it is instead of becoming /bin/bash.
    QTest::newRow( "empty shell" ) << QByteArray( "defaultGroups: []\nuserShell: \"\"\n" ) << QStringList()
                                   << QVariantMap { { QStringLiteral( "userShell" ), QString() } } << true << true
                                   << false;
    // What /etc/passwd would receive as it stands: one absolute path or nothing.
    QTest::newRow( "shell with arguments" ) << QByteArray( "defaultGroups: []\nuserShell: \"/bin/bash -i\"\n" )
                                            << QStringList() << bash << true << true << false;
    QTest::newRow( "shell with a colon" ) << QByteArray( "defaultGroups: []\nuserShell: \"/bin/sh:0:0\"\n" )
                                          << QStringList() << bash << true << true << false;
    // Group names, setRootPassword and the shell go into the storage. doAutologin and
    // doReusePassword do not; they merely set the state of the two check boxes.
    QTest::newRow( "everything" ) << QByteArray( "defaultGroups: [ users, audio ]\n"
                                                 "autologinGroup: autologin\n"
                                                 "sudoersGroup: wheel\n"
                                                 "setRootPassword: false\n"
                                                 "doAutologin: true\n"
                                                 "doReusePassword: false\n"
                                                 "userShell: /bin/zsh\n" )
                                  << QStringList { QStringLiteral( "users" ), QStringLiteral( "audio" ) }
                                  << QVariantMap { { QStringLiteral( "autologinGroup" ),
                                                     QStringLiteral( "autologin" ) },
                                                   { QStringLiteral( "sudoersGroup" ), QStringLiteral( "wheel" ) },
                                                   { QStringLiteral( "setRootPassword" ), false },
                                                   { QStringLiteral( "userShell" ), QStringLiteral( "/bin/zsh" ) } }
                                  << false << false << true;
}

void
tst_UsersPage::testStepConfiguration()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QStringList, groups );
    QFETCH( QVariantMap, storage );
    QFETCH( bool, reuseVisible );
    QFETCH( bool, reuseChecked );
    QFETCH( bool, autologinChecked );

    UsersViewStep step;
    step.setModuleInstanceKey( QStringLiteral( "users@users" ) );
    // Decided from the YAML text, so a new row with a valid list has to spell it as
    // "defaultGroups: [". A list in block style would make the test wait for a warning that does
    // not come.
    if ( !yaml.contains( "defaultGroups: [" ) )
    {
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Using fallback groups" ) ) );
    }
    // The names of the rows are part of the logic here: those that begin with "shell with" are
    // expected to log the replacement by /bin/bash.
    if ( QByteArray( QTest::currentDataTag() ).startsWith( "shell with" ) )
    {
        QTest::ignoreMessage( QtWarningMsg,
                              QRegularExpression( QStringLiteral( "key userShell is not the absolute path of one "
                                                                  "program: .*/bin/.* - using /bin/bash" ) ) );
    }
    step.setConfigurationMap( SelvaneTest::configurationMap( yaml ) );
    QCOMPARE( step.config().defaultGroups(), groups );

    // The whole storage is compared, not single keys, so an entry written beyond the expected ones
    // fails the row too.
    QVariantMap actual;
    const auto* gs = m_queue->globalStorage();
    for ( const QString& key : gs->keys() )
    {
        actual.insert( key, gs->value( key ) );
    }
    QCOMPARE( actual, storage );

    QWidget* page = step.widget();
    // The widget has no parent and must be shown as a window of its own before isVisible() on its
    // children can be true.
    page->show();
    QCOMPARE( box( page, "checkBoxReusePassword" )->isVisible(), reuseVisible );
    QCOMPARE( box( page, "checkBoxReusePassword" )->isChecked(), reuseChecked );
    QCOMPARE( box( page, "checkBoxAutoLogin" )->isChecked(), autologinChecked );
    QCOMPARE( step.prettyName(), QStringLiteral( "Users" ) );
    QVERIFY( step.isAtBeginning() && step.isAtEnd() && step.isBackEnabled() );
    // The page is still empty, so the step must not let the user continue, whatever was
    // configured.
    QVERIFY( !step.isNextEnabled() );
    QVERIFY( !page->parent() );
}

void
tst_UsersPage::testStepPasswordRequirements()
{
    UsersViewStep step;
    // These expectations also check that both requirements were taken up although an unknown key
    // stands between them: "colour" is reported and skipped.
    QTest::ignoreMessage( QtDebugMsg, QRegularExpression( QStringLiteral( "libpwquality setting minlen=8" ) ) );
    QTest::ignoreMessage( QtDebugMsg, QRegularExpression( QStringLiteral( "minLength set to 12" ) ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Unknown password-check key colour" ) ) );
    step.setConfigurationMap( SelvaneTest::configurationMap( "defaultGroups: [ users ]\n"
                                                             "passwordRequirements:\n"
                                                             "    minLength: 12\n"
                                                             "    colour: blue\n"
                                                             "    libpwquality: [ minlen=8 ]\n" ) );
    QWidget* page = step.widget();
    page->show();
    type( edit( page, "textBoxFullName" ), QStringLiteral( "Tamsin Bree" ) );
    // The libpwquality check runs first although minLength comes first in the file.
    for ( const char* name : { "textBoxUserPassword", "textBoxUserVerifiedPassword" } )
    {
        // The checks run only on equal passwords. While the first field is typed the pair differs,
        // and in the second field "a", "aB" and "aB3" differ as well, so the library is asked
        // once, at the last key, and one expected warning is enough.
        if ( qstrcmp( name, "textBoxUserVerifiedPassword" ) == 0 )
        {
            QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "libpwquality error -14" ) ) );
        }
        type( edit( page, name ), QStringLiteral( "aB3$" ) );
    }
    QCOMPARE( label( page, "labelUserPasswordError" )->text(),
              QStringLiteral( "The password is shorter than 8 characters" ) );
    // Long enough for libpwquality, not for minLength.
    type( edit( page, "textBoxUserPassword" ), QStringLiteral( "Vq7#mZr2!pL" ) );
    type( edit( page, "textBoxUserVerifiedPassword" ), QStringLiteral( "Vq7#mZr2!pL" ) );
    // The password has 11 characters: enough for the 8 that libpwquality asks for, one short of
    // the configured 12.
    QCOMPARE( label( page, "labelUserPasswordError" )->text(), QStringLiteral( "Password is too short" ) );
    // Reserved: the configured groups too.
    type( edit( page, "textBoxUsername" ), QStringLiteral( "users" ) );
    QCOMPARE( label( page, "labelUsernameError" )->text(),
              QStringLiteral( "This username is already used by the system. Choose another one." ) );
}

void
tst_UsersPage::testStepContradictoryLengths()
{
    // minLength 100 with maxLength 5 would leave every password "too long" or "too short".
    UsersViewStep step;
    // The two limits are compared when the configuration is read, so the conflict is reported once
    // there and not while the user types.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression( QStringLiteral( "key passwordRequirements: minLength 100 is greater than maxLength 5" ) ) );
    step.setConfigurationMap(
        SelvaneTest::configurationMap( "defaultGroups: [ users ]\n"
                                       "passwordRequirements: { minLength: 100, maxLength: 5 }\n" ) );
    QWidget* page = step.widget();
    page->show();
    // 120 characters satisfy a minimum of 100 but would exceed a maximum of 5, so the text below
    // shows whether the maximum was dropped.
    const QString longPassword( 120, QLatin1Char( 'k' ) );
    type( edit( page, "textBoxUserPassword" ), longPassword );
    type( edit( page, "textBoxUserVerifiedPassword" ), longPassword );
    QVERIFY( label( page, "labelUserPasswordError" )->text() != QStringLiteral( "Password is too long" ) );
    // Four characters would fit the maximum of 5. That they are too short shows that the minimum
    // survives the conflict.
    type( edit( page, "textBoxUserPassword" ), QStringLiteral( "kkkk" ) );
    type( edit( page, "textBoxUserVerifiedPassword" ), QStringLiteral( "kkkk" ) );
    QCOMPARE( label( page, "labelUserPasswordError" )->text(), QStringLiteral( "Password is too short" ) );
}

void
tst_UsersPage::testStepWrongTypes_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QString >( "warning" );

    // Each warning is matched as a piece of the logged line, so a row may stop before the printed
    // value, as those for some lists and maps do.
    QTest::newRow( "bool as a word" ) << QByteArray( "setRootPassword: maybe\n" )
                                      << "key setRootPassword is not true or false : maybe - it is ignored.";
    // An unquoted yes is read as a word here; only true and false count as booleans.
    QTest::newRow( "bool as yes" ) << QByteArray( "doAutologin: yes\n" )
                                   << "key doAutologin is not true or false : yes - it is ignored.";
    QTest::newRow( "reuse as a list" ) << QByteArray( "doReusePassword: [ true ]\n" )
                                       << "key doReusePassword is not true or false";
    QTest::newRow( "group as a list" ) << QByteArray( "autologinGroup: [ autologin ]\n" )
                                       << "key autologinGroup is not a group name";
    QTest::newRow( "sudoers as a map" ) << QByteArray( "sudoersGroup: { name: wheel }\n" )
                                        << "key sudoersGroup is not a group name";
    QTest::newRow( "requirements as text" ) << QByteArray( "passwordRequirements: strong\n" )
                                            << "key passwordRequirements is not a map of password checks : strong";
    QTest::newRow( "length as a word" ) << QByteArray( "passwordRequirements: { minLength: ten }\n" )
                                        << "key passwordRequirements: minLength is not a whole number : ten";
    QTest::newRow( "length as a list" ) << QByteArray( "passwordRequirements: { maxLength: [ 5 ] }\n" )
                                        << "key passwordRequirements: maxLength is not a whole number : [5]";
}

void
tst_UsersPage::testStepWrongTypes()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QString, warning );

    // Left out as if absent, but never without a word naming the file and the key.
    UsersViewStep step;
    // The source is not passed to anything, yet its path opens the expected warning. It works by
    // being alive during the call below, so it has to be created before it and kept in a variable.
    SelvaneUtils::ConfigurationSource source( QStringLiteral( "/etc/selvane/modules/users.conf" ) );
    // The row's text is escaped because it may hold characters with a meaning in a pattern: "[5]"
    // would otherwise match a single 5.
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "Configuration /etc/selvane/modules/users.conf " )
                                              + QRegularExpression::escape( warning ) ) );
    // A valid group list stands in front of the row's own line, so that the fallback warning does
    // not mix with the one under test.
    step.setConfigurationMap( SelvaneTest::configurationMap( "defaultGroups: [ users ]\n" + yaml ) );
    const auto* gs = m_queue->globalStorage();
    // These three keys are stored when valid. A value of the wrong type must not get there, not
    // even converted.
    for ( const char* key : { "setRootPassword", "autologinGroup", "sudoersGroup" } )
    {
        QVERIFY2( !gs->contains( QLatin1String( key ) ), key );
    }
}

void
tst_UsersPage::testStepLeave()
{
    UsersViewStep step;
    step.setConfigurationMap( SelvaneTest::configurationMap( "defaultGroups: [ users ]\n" ) );
    QWidget* page = step.widget();
    page->show();
    QSignalSpy next( &step, &Selvane::ViewStep::nextStatusChanged );

    type( edit( page, "textBoxFullName" ), QStringLiteral( "Tamsin Bree" ) );
    // Leaving an incomplete page is allowed but yields no jobs, and no user name is written to the
    // storage.
    step.onLeave();
    QVERIFY( step.jobs().isEmpty() );
    QVERIFY( !m_queue->globalStorage()->contains( QStringLiteral( "username" ) ) );

    type( edit( page, "textBoxUserPassword" ), QStringLiteral( "pw" ) );
    type( edit( page, "textBoxUserVerifiedPassword" ), QStringLiteral( "pw" ) );
    QVERIFY( step.isNextEnabled() );
    QCOMPARE( next.last().first().toBool(), true );
    // The jobs are made at this moment, from what the page holds when it is left, and not while
    // the user types.
    step.onLeave();
    QCOMPARE( step.jobs().count(), 4 );
    // The user job receives the groups from the configuration; the page itself is not asked for
    // them.
    QCOMPARE( qobject_cast< CreateUserJob* >( step.jobs().first().data() )->defaultGroups(),
              QStringList { QStringLiteral( "users" ) } );
    QCOMPARE( m_queue->globalStorage()->value( QStringLiteral( "username" ) ).toString(), QStringLiteral( "tamsinb" ) );

    // Back again with an incomplete page: no jobs left over.
    type( edit( page, "textBoxUserVerifiedPassword" ), QStringLiteral( "px" ) );
    // "pw" against "px" no longer match, and the step passes the lost readiness on at once.
    QCOMPARE( next.last().first().toBool(), false );
    step.onLeave();
    // Leaving replaces the earlier result: the four jobs from the first visit must not run with
    // data the user has since changed.
    QVERIFY( step.jobs().isEmpty() );
}

void
tst_UsersPage::testFactory()
{
    QPluginLoader loader( QStringLiteral( SELVANE_PLUGIN_FILE ) );
    // instance() loads the library and gives null when that fails; the cast passes null on, and
    // the next line then prints the loader's reason.
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY2( factory, qPrintable( loader.errorString() ) );
    // The factory hands over a new object, which the unique_ptr deletes at the end of the test.
    std::unique_ptr< Selvane::ViewStep > step( factory->create< Selvane::ViewStep >() );
    QVERIFY( step );
    // The step is held through its base class, so the concrete class is confirmed by the name in
    // its meta-object.
    QCOMPARE( step->metaObject()->className(), "UsersViewStep" );
}

// Supplies main() with the QApplication that widgets need. The .moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN( tst_UsersPage )

#include "tst_userspage.moc"
