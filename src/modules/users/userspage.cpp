/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "userspage.h"

#include "config.h"
#include "createuserjob.h"
#include "sethostnamejob.h"
#include "setpasswordjob.h"

#include "ui_userspage.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "gui/guihelpers.h"
#include "gui/images.h"
#include "jobqueue.h"
#include "locale/removediacritics.h"
#include "utils/logger.h"
#include "utils/retranslator.h"
#include "utils/string.h"

#include <QRegExpValidator>
#include <QRegularExpression>

#include <algorithm>

using SelvaneUtils::isSetupMode;

namespace
{
void
labelError( QLabel* image, QLabel* message, const QString& text )
{
    message->setText( text );
    image->setPixmap(
        SelvaneUtils::defaultPixmap( SelvaneUtils::ImageType::No, SelvaneUtils::ImageMode::Plain, image->size() ) );
}

// Success shows only the icon. The message is cleared so that the text of an earlier refusal does
// not stay beside the tick.
void
labelOk( QLabel* image, QLabel* message )
{
    message->clear();
    image->setPixmap(
        SelvaneUtils::defaultPixmap( SelvaneUtils::ImageType::Yes, SelvaneUtils::ImageMode::Plain, image->size() ) );
}

// Neutral state for an empty field: neither tick nor error is shown, although the callers still
// count the field as not ready.
void
labelClear( QLabel* image, QLabel* message )
{
    message->clear();
    image->clear();
}

/// Whether the validator over @p pattern accepts @p text (a text that could still become valid counts too).
bool
validates( const QRegExp& pattern, const QString& text )
{
    QRegExpValidator validator( pattern );
    QString copy = text;
    int pos = 0;
    // Intermediate input passes as well as Acceptable. With the two patterns used on this page
    // that makes no difference: any non-empty beginning of a matching name is itself a full match,
    // and callers handle empty text before they get here.
    return validator.validate( copy, pos ) != QValidator::Invalid;
}

/// ':' separates the fields of /etc/passwd, and control characters would break its lines.
bool
isUsableFullName( const QString& text )
{
    // An empty string passes, because none_of is true for an empty range, so the caller tests for
    // emptiness first. Tabs and newlines belong to Other_Control: "Ada:L" and "Ada<tab>L" are both
    // refused, while accented letters and spaces go through.
    return std::none_of( text.cbegin(),
                         text.cend(),
                         []( QChar c ) { return c == QLatin1Char( ':' ) || c.category() == QChar::Other_Control; } );
}
}  // namespace

// Each input has an Ok flag that its handler refreshes before emitting checkReady with the result
// of isReady(). The login pattern wants a lowercase letter or underscore first and permits one
// trailing '$'; the host pattern may start with a digit or capital but not with a dash. The
// reserved names set here are a starting list that setReservedLoginNames() can replace.
UsersPage::UsersPage( QWidget* parent )
    : QWidget( parent )
    , ui( new Ui::Page_UserSetup )
    , m_reservedLoginNames( Config::systemLoginNames() )
    , m_loginNamePattern( QStringLiteral( "^[a-z_][a-z0-9_-]*[$]?$" ), Qt::CaseSensitive, QRegExp::RegExp )
    , m_hostNamePattern( QStringLiteral( "^[a-zA-Z0-9][-a-zA-Z0-9_]*$" ), Qt::CaseSensitive, QRegExp::RegExp )
{
    ui->setupUi( this );

    // textEdited fires for typing but not for setText() or clear(). That lets fillSuggestions()
    // write into the username and hostname boxes without being mistaken for the user; with
    // textChanged the first suggestion would mark the box as edited and stop all later ones.
    connect( ui->textBoxFullName, &QLineEdit::textEdited, this, &UsersPage::onFullNameTextEdited );
    connect( ui->textBoxUsername, &QLineEdit::textEdited, this, &UsersPage::onUsernameTextEdited );
    connect( ui->textBoxHostname, &QLineEdit::textEdited, this, &UsersPage::onHostnameTextEdited );
    // Both boxes of a pair share one slot, since a change in either can make or break the match.
    // textChanged also catches text set by code.
    connect( ui->textBoxUserPassword, &QLineEdit::textChanged, this, &UsersPage::onPasswordTextChanged );
    connect( ui->textBoxUserVerifiedPassword, &QLineEdit::textChanged, this, &UsersPage::onPasswordTextChanged );
    connect( ui->textBoxRootPassword, &QLineEdit::textChanged, this, &UsersPage::onRootPasswordTextChanged );
    connect( ui->textBoxVerifiedRootPassword, &QLineEdit::textChanged, this, &UsersPage::onRootPasswordTextChanged );

    // State 0 is Qt::Unchecked, so the separate root password widgets show only while the password
    // is not reused. Readiness is announced again because isReady() reads this checkbox.
    connect( ui->checkBoxReusePassword,
             &QCheckBox::stateChanged,
             this,
             [ this ]( int state )
             {
                 const bool visible = state == 0;
                 ui->labelChooseRootPassword->setVisible( visible );
                 ui->labelExtraRootPassword->setVisible( visible );
                 ui->labelRootPassword->setVisible( visible );
                 ui->labelRootPasswordError->setVisible( visible );
                 ui->textBoxRootPassword->setVisible( visible );
                 ui->textBoxVerifiedRootPassword->setVisible( visible );
                 Q_EMIT checkReady( isReady() );
             } );

    // While these flags are false, the full name may overwrite the username and hostname. The
    // first keystroke in one of those boxes sets its flag for good, even if the user then empties
    // the box.
    m_loginNameEdited = false;
    m_hostNameEdited = false;
    setWriteRootPassword( true );
    // This has to follow the connect above, so that ticking the box runs the lambda and hides the
    // root password widgets.
    ui->checkBoxReusePassword->setChecked( true );

    // The hint labels are capped at three times the widest of these fields: widths of 100, 120 and
    // 110 give a limit of 360 pixels.
    const int width = std::max(
        { ui->textBoxUserPassword->width(), ui->textBoxHostname->width(), ui->textBoxUsername->width() } );
    ui->username_extra_label_2->setMaximumWidth( 3 * width );
    ui->hostname_extra_label_2->setMaximumWidth( 3 * width );
    ui->password_extra_label_3->setMaximumWidth( 3 * width );

    SelvaneUtils::Retranslator::attachRetranslator( this, [ this ] { retranslate(); } );
}

UsersPage::~UsersPage()
{
    // This frees only the generated struct of pointers. The widgets are children of the page and
    // are destroyed by QWidget.
    delete ui;
}

void
UsersPage::retranslate()
{
    ui->retranslateUi( this );
    // retranslateUi() resets every text that comes from the form, so the wording that depends on
    // setup mode must be put in after it.
    ui->username_extra_label_2->setText(
        isSetupMode() ? tr( "<small>If more than one person will use this computer, you can create multiple "
                            "accounts after setup.</small>" )
                      : tr( "<small>If more than one person will use this computer, you can create multiple "
                            "accounts after installation.</small>" ) );
}

// The root password counts only when it is both wanted and separate. With reuse ticked, or root
// passwords turned off, an empty or mismatched root pair does not block the page.
bool
UsersPage::isReady() const
{
    bool ready = m_fullNameOk && m_hostNameOk && m_passwordOk && m_loginNameOk;
    if ( m_writeRootPassword && !ui->checkBoxReusePassword->isChecked() )
    {
        ready = ready && m_rootPasswordOk;
    }
    return ready;
}

// Turns the page into jobs and also records the choices in global storage. If the page is not
// ready, the list comes back empty and storage is left untouched.
Selvane::JobList
UsersPage::createJobs( const QStringList& defaultGroups )
{
    Selvane::JobList list;
    if ( !isReady() )
    {
        return list;
    }
    Selvane::GlobalStorage* gs = Selvane::JobQueue::instance()->globalStorage();

    const QString userName = ui->textBoxUsername->text();
    const QString fullName = ui->textBoxFullName->text().isEmpty() ? userName : ui->textBoxFullName->text();
    const QString password = ui->textBoxUserPassword->text();

    list.append( Selvane::job_ptr(
        new CreateUserJob( userName, fullName, ui->checkBoxAutoLogin->isChecked(), defaultGroups ) ) );
    // Queued after CreateUserJob, because the password applies to the account that job creates.
    list.append( Selvane::job_ptr( new SetPasswordJob( userName, password ) ) );
    if ( m_writeRootPassword )
    {
        // With reuse ticked, root gets the user's password and whatever was typed in the hidden
        // root boxes is ignored. The reuse key is stored only in this branch, so readers must cope
        // with its absence.
        const bool reuse = ui->checkBoxReusePassword->isChecked();
        gs->insert( QStringLiteral( "reuseRootPassword" ), reuse );
        list.append( Selvane::job_ptr(
            new SetPasswordJob( QStringLiteral( "root" ), reuse ? password : ui->textBoxRootPassword->text() ) ) );
    }
    else
    {
        // An empty password disables the root account.
        list.append( Selvane::job_ptr( new SetPasswordJob( QStringLiteral( "root" ), QString() ) ) );
    }
    list.append( Selvane::job_ptr( new SetHostNameJob( ui->textBoxHostname->text() ) ) );

    gs->insert( Selvane::GSKeys::hostname(), ui->textBoxHostname->text() );
    if ( ui->checkBoxAutoLogin->isChecked() )
    {
        gs->insert( QStringLiteral( "autologinUser" ), userName );
    }
    gs->insert( Selvane::GSKeys::username(), userName );
    // Storage receives the output of obscure(), whereas the SetPasswordJob above was given the
    // password as typed.
    gs->insert( Selvane::GSKeys::password(), SelvaneUtils::obscure( password ) );
    return list;
}

void
UsersPage::onActivate()
{
    ui->textBoxFullName->setFocus();
}

// When false, isReady() ignores the root password and createJobs() queues an empty one for root.
// No checkReady is emitted here, so a caller that changes this later has to query isReady()
// itself.
void
UsersPage::setWriteRootPassword( bool write )
{
    ui->checkBoxReusePassword->setVisible( write );
    m_writeRootPassword = write;
}

void
UsersPage::setAutologinDefault( bool checked )
{
    ui->checkBoxAutoLogin->setChecked( checked );
    Q_EMIT checkReady( isReady() );
}

void
UsersPage::setReusePasswordDefault( bool checked )
{
    ui->checkBoxReusePassword->setChecked( checked );
    // setChecked() triggers the stateChanged lambda only if the state really changes; this emit
    // covers the case where the box already had the requested value.
    Q_EMIT checkReady( isReady() );
}

// Adds one rule to the list that both the user and the root password must satisfy. Passwords
// already typed are not judged again until their text changes, so rules belong in place before
// input starts. An unknown key is logged and adds nothing.
void
UsersPage::addPasswordCheck( const QString& key, const QVariant& value )
{
    if ( key == QStringLiteral( "minLength" ) )
    {
        add_check_minLength( m_passwordChecks, value );
    }
    else if ( key == QStringLiteral( "maxLength" ) )
    {
        add_check_maxLength( m_passwordChecks, value );
    }
    else if ( key == QStringLiteral( "libpwquality" ) )
    {
        add_check_libpwquality( m_passwordChecks, value );
    }
    else
    {
        cWarning() << "Unknown password-check key" << key;
    }
}

// Replaces the whole list instead of extending it. A username already on the page is not checked
// again until it is next validated.
void
UsersPage::setReservedLoginNames( const QStringList& names )
{
    m_reservedLoginNames = names;
}

void
UsersPage::onFullNameTextEdited( const QString& text )
{
    if ( text.isEmpty() )
    {
        labelClear( ui->labelFullName, ui->labelFullNameError );
        // Only boxes the user has not typed in are emptied along with the full name. A
        // hand-written username or hostname survives.
        if ( !m_loginNameEdited )
        {
            ui->textBoxUsername->clear();
        }
        if ( !m_hostNameEdited )
        {
            ui->textBoxHostname->clear();
        }
        m_fullNameOk = false;
    }
    else if ( !isUsableFullName( text ) )
    {
        labelError( ui->labelFullName,
                    ui->labelFullNameError,
                    tr( "Your full name must not contain a colon or control characters." ) );
        m_fullNameOk = false;
    }
    else
    {
        labelOk( ui->labelFullName, ui->labelFullNameError );
        // Set before fillSuggestions(), whose validators emit checkReady themselves and would
        // otherwise report the old state of the full name.
        m_fullNameOk = true;
        fillSuggestions();
    }
    Q_EMIT checkReady( isReady() );
}

// Derives a login from the first word plus the initials of the others, and a hostname from the
// first word. "Ada M. Lovelace" is cleaned to "ada m lovelace", which gives "adaml" and "ada-pc".
void
UsersPage::fillSuggestions()
{
    QString cleaned = SelvaneUtils::removeDiacritics( ui->textBoxFullName->text() ).toLower();
    // Other characters become spaces instead of vanishing, so they separate words: "Mary-Ann"
    // turns into "mary ann" and suggests "marya" and "mary-pc". simplified() then collapses the
    // runs of spaces this leaves.
    cleaned.replace( QRegularExpression( QStringLiteral( "[^a-zA-Z0-9 ]" ), QRegularExpression::CaseInsensitiveOption ),
                     QStringLiteral( " " ) );
    cleaned = cleaned.simplified();
    // Keeping empty parts guarantees at least one element, so first() is valid even when nothing
    // is left, as with a name of "...". The empty first word then skips both suggestions.
    const QStringList words = cleaned.split( QLatin1Char( ' ' ), Qt::KeepEmptyParts );
    const QString first = words.first();

    if ( !m_loginNameEdited && !first.isEmpty() )
    {
        QString login = first;
        for ( int i = 1; i < words.count(); ++i )
        {
            if ( !words.at( i ).isEmpty() )
            {
                login.append( words.at( i ).at( 0 ) );
            }
        }
        // This tests only the shape of the name; length and reserved names are left to
        // validateUsernameText(), which may show an error for the suggestion. "3 Musketeers"
        // yields "3m", which starts with a digit and is dropped, while its "3-pc" still fits the
        // host pattern.
        if ( m_loginNamePattern.exactMatch( login ) )
        {
            ui->textBoxUsername->setText( login );
            // Called directly because setText() does not emit textEdited, so no slot would
            // validate the new text.
            validateUsernameText( login );
            m_loginNameEdited = false;
        }
    }

    if ( !m_hostNameEdited && !first.isEmpty() )
    {
        const QString host = QStringLiteral( "%1-pc" ).arg( first );
        if ( m_hostNamePattern.exactMatch( host ) )
        {
            ui->textBoxHostname->setText( host );
            validateHostnameText( host );
            m_hostNameEdited = false;
        }
    }
}

void
UsersPage::onUsernameTextEdited( const QString& text )
{
    m_loginNameEdited = true;
    validateUsernameText( text );
}

void
UsersPage::onHostnameTextEdited( const QString& text )
{
    m_hostNameEdited = true;
    validateHostnameText( text );
}

// The first failing test decides the message: empty, too long, bad characters, then reserved. The
// reserved lookup is an exact, case-sensitive comparison, which suffices because capitals were
// already refused by the pattern.
void
UsersPage::validateUsernameText( const QString& text )
{
    if ( text.isEmpty() )
    {
        labelClear( ui->labelUsername, ui->labelUsernameError );
        m_loginNameOk = false;
    }
    else if ( text.length() > m_maxLoginNameLength )
    {
        labelError( ui->labelUsername, ui->labelUsernameError, tr( "Your username is too long." ) );
        m_loginNameOk = false;
    }
    else if ( !validates( m_loginNamePattern, text ) )
    {
        labelError(
            ui->labelUsername,
            ui->labelUsernameError,
            tr( "Your username contains invalid characters. Only lowercase letters and numbers are allowed." ) );
        m_loginNameOk = false;
    }
    else if ( m_reservedLoginNames.contains( text ) )
    {
        labelError( ui->labelUsername,
                    ui->labelUsernameError,
                    tr( "This username is already used by the system. Choose another one." ) );
        m_loginNameOk = false;
    }
    else
    {
        labelOk( ui->labelUsername, ui->labelUsernameError );
        m_loginNameOk = true;
    }
    Q_EMIT checkReady( isReady() );
}

// Works like the username check, with a minimum length and no reserved list. Length is tested
// before characters, so a short name with a bad character is reported as too short. "my_pc" fits
// the pattern; "-pc" and "my.pc" do not.
void
UsersPage::validateHostnameText( const QString& text )
{
    if ( text.isEmpty() )
    {
        labelClear( ui->labelHostname, ui->labelHostnameError );
        m_hostNameOk = false;
    }
    else if ( text.length() < m_minHostNameLength )
    {
        labelError( ui->labelHostname, ui->labelHostnameError, tr( "Your hostname is too short." ) );
        m_hostNameOk = false;
    }
    else if ( text.length() > m_maxHostNameLength )
    {
        labelError( ui->labelHostname, ui->labelHostnameError, tr( "Your hostname is too long." ) );
        m_hostNameOk = false;
    }
    else if ( !validates( m_hostNamePattern, text ) )
    {
        labelError( ui->labelHostname,
                    ui->labelHostnameError,
                    tr( "Your hostname contains invalid characters. Only letters, numbers and dashes are allowed." ) );
        m_hostNameOk = false;
    }
    else
    {
        labelOk( ui->labelHostname, ui->labelHostnameError );
        m_hostNameOk = true;
    }
    Q_EMIT checkReady( isReady() );
}

// Shared by the user and root pairs, which differ only in the labels passed in. Returns true only
// for equal, non-empty passwords that every configured check accepts; the caller stores the result
// and emits checkReady.
bool
UsersPage::checkPasswordPair( const QString& first, const QString& second, QLabel* image, QLabel* message )
{
    // Two empty boxes count as untouched: no error is shown, but the pair is not accepted either.
    // If just one is empty, the mismatch below applies.
    if ( first.isEmpty() && second.isEmpty() )
    {
        labelClear( image, message );
        return false;
    }
    if ( first != second )
    {
        labelError( image, message, tr( "Your passwords do not match!" ) );
        return false;
    }
    // Runs after the comparison, so testing one string covers both. The first refusal ends the
    // loop and supplies the message; with no checks configured, any matching non-empty pair
    // passes. qAsConst keeps the range loop from detaching the container.
    for ( const PasswordCheck& check : qAsConst( m_passwordChecks ) )
    {
        // The verdict, not its wording: a refusal whose text came out empty is still a refusal.
        if ( !check.accepts( first ) )
        {
            labelError( image, message, check.filter( first ) );
            return false;
        }
    }
    labelOk( image, message );
    return true;
}

void
UsersPage::onPasswordTextChanged( const QString& )
{
    // The signal's argument is unused because it holds just one box of the pair; both are read
    // afresh.
    m_passwordOk = checkPasswordPair( ui->textBoxUserPassword->text(),
                                      ui->textBoxUserVerifiedPassword->text(),
                                      ui->labelUserPassword,
                                      ui->labelUserPasswordError );
    Q_EMIT checkReady( isReady() );
}

void
UsersPage::onRootPasswordTextChanged( const QString& )
{
    // Runs even while reuse is ticked. The flag is kept up to date, but isReady() consults it only
    // once the box is unticked.
    m_rootPasswordOk = checkPasswordPair( ui->textBoxRootPassword->text(),
                                          ui->textBoxVerifiedRootPassword->text(),
                                          ui->labelRootPassword,
                                          ui->labelRootPasswordError );
    Q_EMIT checkReady( isReady() );
}
