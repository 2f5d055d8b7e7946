/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "checkpwquality.h"

#include "utils/logger.h"

#include <QCoreApplication>

#include <pwquality.h>

#include <cstdlib>

namespace
{
// Builds password checks from configuration values. Each add_check function reads one value and
// appends a PasswordCheck, which pairs a test with a function that gives the failure text, or
// appends nothing when the value sets no usable rule. For libpwquality both functions share one
// PWSettingsHolder: check() stores its result there and explanation() reads it, so an explanation
// belongs to the most recent check. Results at or above the minimum score pass; lower scores and
// the library's negative error codes both fail.
constexpr int s_minimumScore = 40;

/// The translation context of every password-check text.
class PWQ
{
    Q_DECLARE_TR_FUNCTIONS( PWQ )
};

/// The limit in @p value, or -1 when it is not a number.
int
lengthLimit( const QVariant& value )
{
    // The flag separates a real 0 from a failed conversion, since toInt() returns 0 for both. The
    // callers treat 0, negative numbers and non-numbers alike: no check is added.
    bool ok = false;
    const int limit = value.toInt( &ok );
    return ok ? limit : -1;
}
}  // namespace

// A default-constructed check accepts every password and has an empty message, so both functions
// can be called without testing for null first.
PasswordCheck::PasswordCheck()
    : m_failureText( [] { return QString(); } )
    , m_test( []( const QString& ) { return true; } )
{
}

// Keeps a copy of a finished text, which stays in the language it was made in. The constructor
// taking a function asks for the text anew each time and so follows a change of language.
PasswordCheck::PasswordCheck( const QString& message, AcceptFunc test )
    : m_failureText( [ message ] { return message; } )
    , m_test( std::move( test ) )
{
}

PasswordCheck::PasswordCheck( MessageFunc failureText, AcceptFunc test )
    : m_failureText( std::move( failureText ) )
    , m_test( std::move( test ) )
{
}

void
add_check_minLength( PasswordCheckList& checks, const QVariant& value )
{
    const int limit = lengthLimit( value );
    if ( limit > 0 )
    {
        cDebug() << Logger::SubEntry << "minLength set to" << limit;
        // The limit itself is accepted: with 8, seven characters fail and eight pass. QString
        // counts UTF-16 units, so a character outside the basic plane counts as two.
        checks.append( PasswordCheck( [] { return PWQ::tr( "Password is too short" ); },
                                      [ limit ]( const QString& s ) { return s.length() >= limit; } ) );
    }
}

void
add_check_maxLength( PasswordCheckList& checks, const QVariant& value )
{
    const int limit = lengthLimit( value );
    if ( limit > 0 )
    {
        cDebug() << Logger::SubEntry << "maxLength set to" << limit;
        // The bound is inclusive here too: with 20, a password of 20 passes and one of 21 fails.
        checks.append( PasswordCheck( [] { return PWQ::tr( "Password is too long" ); },
                                      [ limit ]( const QString& s ) { return s.length() <= limit; } ) );
    }
}

void
add_check_libpwquality( PasswordCheckList& checks, const QVariant& value )
{
    // A lone string is refused explicitly, so a single setting has to be written as a list with
    // one entry.
    if ( !value.canConvert< QVariantList >() || value.type() == QVariant::String )
    {
        cWarning() << "libpwquality settings is not a list";
        return;
    }

    // Shared by the two functions of the check below, which keep the settings alive until the last
    // copy of them is gone.
    auto settings = QSharedPointer< PWSettingsHolder >::create();
    int accepted = 0;
    const QVariantList options = value.toList();
    for ( const QVariant& option : options )
    {
        if ( option.type() == QVariant::String )
        {
            const QString text = option.toString();
            // Zero means that the library took the setting. A rejected one is only logged, and the
            // remaining options are still tried.
            if ( settings->set( text ) == 0 )
            {
                cDebug() << Logger::SubEntry << "libpwquality setting" << text;
                ++accepted;
            }
            else
            {
                cWarning() << "unrecognized libpwquality setting" << text;
            }
        }
        else
        {
            cWarning() << "unrecognized libpwquality setting" << Logger::toString( option );
        }
    }
    // Without one accepted setting no check is added, so an empty or wholly invalid list does not
    // impose the library's default rules.
    if ( accepted == 0 )
    {
        return;
    }

    checks.append( PasswordCheck( [ settings ] { return settings->explanation(); },
                                  [ settings ]( const QString& password )
                                  {
                                      const int result = settings->check( password );
                                      // Negative results are error codes, not scores, and also
                                      // cover ordinary refusals such as a password that is too
                                      // short. They fail the comparison below as well; this branch
                                      // only decides how they are logged.
                                      if ( result < 0 )
                                      {
                                          cWarning() << "libpwquality error" << result;
                                      }
                                      else if ( result < s_minimumScore )
                                      {
                                          cDebug() << "Password strength" << result << "too low";
                                      }
                                      return result >= s_minimumScore;
                                  } ) );
}

PWSettingsHolder::PWSettingsHolder()
    : m_settings( pwquality_default_settings() )
{
}

PWSettingsHolder::~PWSettingsHolder()
{
    // Pairs with pwquality_default_settings() in the constructor; the library's own function has
    // to release what it allocated.
    pwquality_free_settings( m_settings );
}

int
PWSettingsHolder::set( const QString& option )
{
    return pwquality_set_option( m_settings, option.toUtf8().constData() );
}

int
PWSettingsHolder::check( const QString& password )
{
    // libpwquality keeps a pointer to its own memory here, or a number: never ours to free.
    m_auxInfo = nullptr;
    // The two null arguments are the old password and the user name, so the library has neither to
    // compare with. The UTF-8 bytes are a temporary that lives until the call returns.
    m_lastResult = pwquality_check( m_settings, password.toUtf8().constData(), nullptr, nullptr, &m_auxInfo );
    return m_lastResult;
}

// Turns the result stored by the last check() into a text for the user. Scores are dealt with
// first, and what is left is a negative code for the switch.
QString
PWSettingsHolder::explanation()
{
    void* aux = m_auxInfo;
    // The pointer is given up before use because some branches free it. A second call for the same
    // result finds null and falls back to the wording without details, instead of freeing the
    // memory twice.
    m_auxInfo = nullptr;

    // A score of 40 gives an empty text, while 0 to 39 give "too weak".
    if ( m_lastResult >= s_minimumScore )
    {
        return QString();
    }
    if ( m_lastResult >= 0 )
    {
        return PWQ::tr( "Password is too weak" );
    }

    // The auxiliary value of these codes is a string that the caller frees.
    auto text = [ aux ]( bool release )
    {
        // The bytes are copied into a QString before they are released, so the returned text does
        // not depend on the library's memory.
        const QString s = QString::fromUtf8( static_cast< const char* >( aux ) );
        if ( release )
        {
            std::free( aux );
        }
        return s;
    };
    // For the codes that use this, the library stores a number in the pointer itself: the value 3
    // arrives as address 3. It must be converted back and never dereferenced or freed.
    const auto number = [ aux ]
    { return QString::number( static_cast< long >( reinterpret_cast< intptr_t >( aux ) ) ); };

    switch ( m_lastResult )
    {
    case PWQ_ERROR_FATAL_FAILURE:
        return PWQ::tr( "Fatal failure" );
    case PWQ_ERROR_INTEGER:
        // Null means that there is no detail to show. Testing it first keeps text() from reading
        // or freeing a null pointer, and the same pattern is used for the other codes with
        // details.
        return aux ? PWQ::tr( "Bad integer value of setting - %1" ).arg( text( true ) )
                   : PWQ::tr( "Bad integer value" );
    case PWQ_ERROR_CFGFILE_OPEN:
        return PWQ::tr( "Opening the configuration file failed" );
    case PWQ_ERROR_CFGFILE_MALFORMED:
        return PWQ::tr( "The configuration file is malformed" );
    case PWQ_ERROR_UNKNOWN_SETTING:
        return aux ? PWQ::tr( "Unknown setting - %1" ).arg( text( true ) ) : PWQ::tr( "Unknown setting" );
    case PWQ_ERROR_NON_INT_SETTING:
        return aux ? PWQ::tr( "Setting %1 is not of integer type" ).arg( text( true ) )
                   : PWQ::tr( "Setting is not of integer type" );
    case PWQ_ERROR_NON_STR_SETTING:
        return aux ? PWQ::tr( "Setting %1 is not of string type" ).arg( text( true ) )
                   : PWQ::tr( "Setting is not of string type" );
    case PWQ_ERROR_MEM_ALLOC:
        return aux ? PWQ::tr( "Memory allocation error when setting '%1'" ).arg( text( true ) )
                   : PWQ::tr( "Memory allocation error" );
    case PWQ_ERROR_TOO_SIMILAR:
        return PWQ::tr( "The password is too similar to the old one" );
    case PWQ_ERROR_MIN_DIGITS:
        // A stored number 0 looks the same as null, so it also gets the wording without a number.
        return aux ? PWQ::tr( "The password contains less than %1 digits" ).arg( number() )
                   : PWQ::tr( "The password contains too few digits" );
    case PWQ_ERROR_MIN_UPPERS:
        return aux ? PWQ::tr( "The password contains less than %1 uppercase letters" ).arg( number() )
                   : PWQ::tr( "The password contains too few uppercase letters" );
    case PWQ_ERROR_MIN_LOWERS:
        return aux ? PWQ::tr( "The password contains less than %1 lowercase letters" ).arg( number() )
                   : PWQ::tr( "The password contains too few lowercase letters" );
    case PWQ_ERROR_MIN_OTHERS:
        return aux ? PWQ::tr( "The password contains less than %1 non-alphanumeric characters" ).arg( number() )
                   : PWQ::tr( "The password contains too few non-alphanumeric characters" );
    case PWQ_ERROR_MIN_LENGTH:
        return aux ? PWQ::tr( "The password is shorter than %1 characters" ).arg( number() )
                   : PWQ::tr( "The password is too short" );
    case PWQ_ERROR_PALINDROME:
        return PWQ::tr( "The password is a palindrome" );
    case PWQ_ERROR_CASE_CHANGES_ONLY:
        return PWQ::tr( "The password differs with case changes only" );
    case PWQ_ERROR_ROTATED:
        return PWQ::tr( "The password is just rotated old one" );
    case PWQ_ERROR_MIN_CLASSES:
        return aux ? PWQ::tr( "The password contains less than %1 character classes" ).arg( number() )
                   : PWQ::tr( "The password does not contain enough character classes" );
    case PWQ_ERROR_MAX_CONSECUTIVE:
        return aux ? PWQ::tr( "The password contains more than %1 same characters consecutively" ).arg( number() )
                   : PWQ::tr( "The password contains too many same characters consecutively" );
    case PWQ_ERROR_EMPTY_PASSWORD:
        return PWQ::tr( "No password supplied" );
    case PWQ_ERROR_SAME_PASSWORD:
        return PWQ::tr( "The password is the same as the old one" );
    case PWQ_ERROR_CRACKLIB_CHECK:
        // The one text that is not freed: the dictionary message belongs to the library, and
        // releasing it would corrupt memory.
        return aux ? PWQ::tr( "The password fails the dictionary check - %1" ).arg( text( false ) )
                   : PWQ::tr( "The password fails the dictionary check" );
    case PWQ_ERROR_RNG:
        return PWQ::tr( "Cannot obtain random numbers from the RNG device" );
    case PWQ_ERROR_GENERATION_FAILED:
        return PWQ::tr( "Password generation failed - required entropy too low for settings" );
    case PWQ_ERROR_USER_CHECK:
        return PWQ::tr( "The password contains the user name in some form" );
    case PWQ_ERROR_GECOS_CHECK:
        return PWQ::tr( "The password contains words from the real name of the user in some form" );
    case PWQ_ERROR_MAX_CLASS_REPEAT:
        return aux
            ? PWQ::tr( "The password contains more than %1 characters of the same class consecutively" ).arg( number() )
            : PWQ::tr( "The password contains too many characters of the same class consecutively" );
    case PWQ_ERROR_BAD_WORDS:
        return PWQ::tr( "The password contains forbidden words in some form" );
    case PWQ_ERROR_MAX_SEQUENCE:
        return aux ? PWQ::tr( "The password contains monotonic sequence longer than %1 characters" ).arg( number() )
                   : PWQ::tr( "The password contains too long of a monotonic character sequence" );
    // Catches codes that have no case above, so a failed check still gets a text.
    default:
        return PWQ::tr( "Unknown error" );
    }
}
