/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "commandlist.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/logger.h"
#include "utils/system.h"
#include "utils/variant.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <climits>

namespace SelvaneUtils
{

namespace
{
// The markers that run() looks for in the configured texts and replaces just before a line is run.
// They must match exactly, case included.
const QString s_rootPlaceholder = QStringLiteral( "@@ROOT@@" );
const QString s_userPlaceholder = QStringLiteral( "@@USER@@" );

/* The placeholders are pasted into a shell text: only values that cannot
 * end a word, start an expansion or add a command are pasted. A user name
 * is what the users page accepts as a login name.
 */
bool
isSafeUserName( const QString& name )
{
    // A lower-case letter or "_" comes first, then digits and "-" may follow, with one "$" allowed
    // at the end: "anna-2" matches, "Anna", "an na" and an empty name do not.
    static const QRegularExpression login( QStringLiteral( "^[a-z_][a-z0-9_-]*[$]?$" ) );
    return login.match( name ).hasMatch();
}

bool
isSafeRootPath( const QString& path )
{
    // Must begin with "/", so an empty or relative root fails: "/mnt/target" matches, "/mnt/my
    // disk" does not. "@" is left out of the set, which keeps a root from bringing in a
    // placeholder.
    static const QRegularExpression plain( QStringLiteral( "^/[A-Za-z0-9._+/-]*$" ) );
    return plain.match( path ).hasMatch();
}

// Gives the refusals of run() one common title; only the details differ.
Selvane::JobResult
couldNotRun( const QString& details )
{
    return Selvane::JobResult::error( QCoreApplication::translate( "CommandList", "Could not run command." ), details );
}
}  // namespace

CommandLine
get_variant_object( const QVariantMap& m )
{
    const QString command = getString( m, QStringLiteral( "command" ) );
    const qint64 timeout = getInteger( m, QStringLiteral( "timeout" ), -1 );
    if ( command.isEmpty() )
    {
        cWarning() << "Bad CommandLine element" << m;
        return CommandLine();
    }
    // Clamped before it is narrowed to int: -7 becomes -1, the mark for the list's default, and
    // 5000000000 becomes INT_MAX instead of wrapping round.
    return CommandLine( command, int( qBound< qint64 >( -1, timeout, INT_MAX ) ) );
}

QList< CommandLine >
get_variant_stringlist( const QVariantList& l )
{
    QList< CommandLine > result;
    // Counts the dropped elements too, so a warning names the position in the configured list,
    // starting at 0.
    int index = 0;
    for ( const QVariant& v : l )
    {
        if ( v.type() == QVariant::String )
        {
            // The list's own limit is not known here, so the line is marked with -1 and run()
            // fills the limit in.
            result.append( CommandLine( v.toString(), -1 ) );
        }
        else if ( v.type() == QVariant::Map )
        {
            const CommandLine line = get_variant_object( v.toMap() );
            // get_variant_object() has already logged a map without a command, so it is dropped
            // here without a second warning.
            if ( line.isValid() )
            {
                result.append( line );
            }
        }
        else
        {
            cWarning() << "Bad CommandList element" << index << v.typeName() << Logger::toString( v );
        }
        ++index;
    }
    return result;
}

CommandList::CommandList( bool doChroot, int timeout )
    : m_doChroot( doChroot )
    , m_timeout( timeout )
{
}

// Delegates first, so that m_timeout is set when append() copies it into the line made from a
// single string. Lines from maps and lists keep their own limit or -1 instead. A value of another
// type leaves the list empty, with a warning.
CommandList::CommandList( const QVariant& commands, bool doChroot, int timeout )
    : CommandList( doChroot, timeout )
{
    if ( commands.type() == QVariant::String )
    {
        append( commands.toString() );
    }
    else if ( commands.type() == QVariant::List || commands.type() == QVariant::StringList )
    {
        // toList() converts a QStringList as well, so both types share this path.
        const QVariantList list = commands.toList();
        if ( list.isEmpty() )
        {
            cWarning() << "Empty CommandList";
        }
        else
        {
            QList< CommandLine >::append( get_variant_stringlist( list ) );
        }
    }
    else if ( commands.type() == QVariant::Map )
    {
        const CommandLine line = get_variant_object( commands.toMap() );
        if ( line.isValid() )
        {
            QList< CommandLine >::append( line );
        }
    }
    else
    {
        cWarning() << "CommandList does not understand variant" << commands.typeName();
    }
}

void
CommandList::append( const QString& command )
{
    QList< CommandLine >::append( CommandLine( command, m_timeout ) );
}

// Works in two stages. First it fetches and checks the values for the placeholders that occur
// anywhere in the list, then it runs the lines. A missing or unfit value therefore ends the run
// before the first command has changed anything.
Selvane::JobResult
CommandList::run()
{
    // A missing queue or storage is an error only when a placeholder needs a value from it; other
    // lists run without one.
    const auto* queue = Selvane::JobQueue::instance();
    const auto* gs = queue ? queue->globalStorage() : nullptr;

    // Stays "/" in chroot mode: "@@ROOT@@/etc/motd" then becomes "//etc/motd", which Linux
    // resolves like "/etc/motd".
    QString root = QStringLiteral( "/" );
    if ( findInCommands( *this, s_rootPlaceholder ) && !m_doChroot )
    {
        if ( !gs || !gs->contains( Selvane::GSKeys::rootMountPoint() ) )
        {
            cError() << "No rootMountPoint defined.";
            return couldNotRun( QCoreApplication::translate( "CommandList",
                                                             "The command runs in the host environment and needs "
                                                             "to know the root path, but no rootMountPoint is "
                                                             "defined." ) );
        }
        root = gs->value( Selvane::GSKeys::rootMountPoint() ).toString();
        if ( !isSafeRootPath( root ) )
        {
            cError() << "The rootMountPoint" << root << "cannot be used in a shell command.";
            return couldNotRun( QCoreApplication::translate(
                "CommandList", "The root path holds characters that cannot be used safely in a shell command." ) );
        }
    }

    QString user;
    if ( findInCommands( *this, s_userPlaceholder ) )
    {
        if ( !gs || !gs->contains( Selvane::GSKeys::username() ) )
        {
            cError() << "No username defined.";
            return couldNotRun( QCoreApplication::translate(
                "CommandList", "The command needs to know the user's name, but no username is defined." ) );
        }
        user = gs->value( Selvane::GSKeys::username() ).toString();
        if ( !isSafeUserName( user ) )
        {
            cError() << "The username" << user << "cannot be used in a shell command.";
            return couldNotRun( QCoreApplication::translate(
                "CommandList", "The user's name holds characters that cannot be used safely in a shell command." ) );
        }
    }

    const auto location = m_doChroot ? System::RunLocation::Target : System::RunLocation::Host;
    for ( const CommandLine& line : qAsConst( *this ) )
    {
        QString text = line.command();
        text.replace( s_rootPlaceholder, root );
        text.replace( s_userPlaceholder, user );

        // Tested after the replacement, which cannot bring in a leading "-": a root begins with
        // "/" and a user name with a letter or "_". One dash is cut off, so "-rm -f x" runs as "rm
        // -f x".
        const bool suppressResult = text.startsWith( QLatin1Char( '-' ) );
        if ( suppressResult )
        {
            text.remove( 0, 1 );
        }

        // 0 is a setting of its own, so only negative values fall back. With a list default of 10,
        // a line with -1 gets 10, while lines with 0 and 5 keep theirs.
        const int timeout = line.timeout() >= 0 ? line.timeout() : m_timeout;
        const ProcessResult r = System::runCommand(
            location, { QStringLiteral( "/bin/sh" ), QStringLiteral( "-c" ), text }, QString(), QString(), timeout );

        if ( r.getExitCode() == 0 )
        {
            continue;
        }
        if ( suppressResult )
        {
            cDebug() << "Error code" << r.getExitCode() << "ignored by CommandList configuration.";
            continue;
        }
        // The remaining lines are not run. The text handed on is what the shell got: values filled
        // in, marker removed.
        return r.explainProcess( text, timeout );
    }
    return Selvane::JobResult::ok();
}

// A plain substring test on the texts as configured, before any replacement. An empty list gives
// false.
bool
findInCommands( const CommandList& list, const QString& needle )
{
    for ( const CommandLine& line : list )
    {
        if ( line.command().contains( needle, Qt::CaseSensitive ) )
        {
            return true;
        }
    }
    return false;
}

}  // namespace SelvaneUtils
