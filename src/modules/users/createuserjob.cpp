/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "createuserjob.h"

#include "targetroot.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/logger.h"
#include "utils/system.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace
{
// The timeout figure that the explanations of failed commands name.
constexpr int s_explainedTimeout = 10;

/// The group names of an etc/group file, in file order.
QStringList
groupNames( const QByteArray& contents )
{
    // Index n here is line n of the file, because a line without a colon still adds an entry, an
    // empty name. The contents "root:x:0:\nwheel:x:10:\n" give "root", "wheel" and "", the last
    // from the text after the final line break.
    QStringList names;
    const QStringList lines = QString::fromLocal8Bit( contents ).split( QLatin1Char( '\n' ) );
    for ( const QString& line : lines )
    {
        const int colon = line.indexOf( QLatin1Char( ':' ) );
        names.append( colon < 0 ? QString() : line.left( colon ) );
    }
    return names;
}
}  // namespace

// Only these four values are fixed when the job is made. The rootMountPoint, "sudoersGroup",
// "autologinGroup", "userShell" and the reuse-home flag are read from the global storage in
// exec(), so they must be in place before the job runs.
CreateUserJob::CreateUserJob( const QString& userName,
                              const QString& fullName,
                              bool autologin,
                              const QStringList& defaultGroups )
    : Selvane::Job( nullptr )
    , m_userName( userName )
    , m_fullName( fullName )
    , m_autologin( autologin )
    , m_defaultGroups( defaultGroups )
{
}

QString
CreateUserJob::prettyName() const
{
    return tr( "Create user %1" ).arg( m_userName );
}

QString
CreateUserJob::prettyDescription() const
{
    return tr( "Create user <strong>%1</strong>." ).arg( m_userName );
}

QString
CreateUserJob::prettyStatusMessage() const
{
    return tr( "Creating user %1." ).arg( m_userName );
}

bool
CreateUserJob::isValidSudoersGroup( const QString& group )
{
    // A single character from this set, a blank or a control character is enough to refuse the
    // name: "wheel" passes, while "%wheel", "a,b" and "my group" do not. An empty name is refused
    // too, although exec() takes an empty one to mean that no rule is wanted and never asks about
    // it.
    static const QString syntax = QStringLiteral( ",:=()!#\\\"'%*?[]" );
    return !group.isEmpty()
        && std::none_of( group.cbegin(),
                         group.cend(),
                         []( QChar c )
                         { return c.isSpace() || c.category() == QChar::Other_Control || syntax.contains( c ); } );
}

Selvane::JobResult
CreateUserJob::exec()
{
    // The root is settled before anything else, since the file access and the directory tests
    // below go through it. A bad mount point therefore ends the job with the target unchanged.
    const TargetRoot root = TargetRoot::fromGlobalStorage();
    if ( root.status() != TargetRoot::Status::Ok )
    {
        return root.failure( Selvane::JobResult::error( tr( "Bad destination system path." ),
                                                        tr( "rootMountPoint is %1" ).arg( root.absolutePath() ) ) );
    }
    const Selvane::GlobalStorage* gs = Selvane::JobQueue::instance()->globalStorage();
    auto* system = SelvaneUtils::System::instance();

    const QString sudoersGroup = gs->value( QStringLiteral( "sudoersGroup" ) ).toString();
    if ( !sudoersGroup.isEmpty() )
    {
        // This test must stay ahead of the rule text below, which inserts the name as it is.
        if ( !isValidSudoersGroup( sudoersGroup ) )
        {
            cError() << "The sudoers group name is not usable in a sudoers rule:" << sudoersGroup;
            return Selvane::JobResult::error(
                tr( "Cannot create sudoers file for writing." ),
                tr( "The sudoers group name holds blanks or characters that sudoers reads as syntax." ) );
        }
        if ( !root.isDirectory( QStringLiteral( "etc/sudoers.d" ) ) )
        {
            // Only looked at, never followed: a link there is no directory of the target.
            const QFileInfo entry( QDir( root.absolutePath() ).filePath( QStringLiteral( "etc/sudoers.d" ) ) );
            // isSymLink() has to be asked as well, because QFileInfo::exists() follows links: a
            // dangling link would otherwise be reported as a missing directory.
            const bool missing = !entry.isSymLink() && !entry.exists();
            cError() << "The target's /etc/sudoers.d is" << ( missing ? "missing." : "not a directory of the target." );
            return Selvane::JobResult::error( tr( "Sudoers dir is not writable." ),
                                              missing
                                                  ? tr( "The target system has no directory /etc/sudoers.d." )
                                                  : tr( "/etc/sudoers.d is not a directory of the target system." ) );
        }
        // In "%%1" the first percent sign stays as text and arg() replaces only the "%1" after it,
        // so "wheel" gives "%wheel ALL=(ALL) ALL". The leading percent sign is what makes sudoers
        // read the word as a group and not as a user.
        const QByteArray rule = QStringLiteral( "%%1 ALL=(ALL) ALL\n" ).arg( sudoersGroup ).toUtf8();
        QString error;
        // The file name has no dot on purpose to keep: sudo skips files in an included directory
        // whose names contain one. A failure here returns before any group or account has been
        // created.
        if ( !root.replaceFile( QStringLiteral( "etc/sudoers.d/10-installer" ), rule, 0440, &error ) )
        {
            cError() << "Cannot write the sudoers drop-in:" << error;
            return Selvane::JobResult::error( tr( "Cannot create sudoers file for writing." ) );
        }
    }

    QByteArray groupFile;
    if ( !root.readFile( QStringLiteral( "etc/group" ), groupFile ) )
    {
        return Selvane::JobResult::error( tr( "Cannot open groups file for reading." ) );
    }
    // This list is a snapshot taken before the groupadd calls and is not refreshed by them. A
    // missing group that is named twice in the defaults is thus asked for twice, and the second
    // call merely fails.
    const QStringList existingGroups = groupNames( groupFile );
    for ( const QString& group : m_defaultGroups )
    {
        if ( !existingGroups.contains( group ) )
        {
            // The exit code is not looked at, so one refused group does not stop the loop. If the
            // group is really absent afterwards, usermod refuses the whole list further down and
            // the job fails there.
            system->targetEnvCall( { QStringLiteral( "groupadd" ), group } );
        }
    }

    // Empty names would make ",autologin" or "a,,b", which usermod refuses ("group '' does not exist").
    QStringList groups = m_defaultGroups;
    // A null QString compares equal to an empty one, so this removes both kinds.
    groups.removeAll( QString() );
    const QString autologinGroup = gs->value( QStringLiteral( "autologinGroup" ) ).toString();
    if ( m_autologin && !autologinGroup.isEmpty() )
    {
        // No lookup comes first: groupadd fails when the group exists already, and that is
        // harmless because the result is ignored.
        system->targetEnvCall( { QStringLiteral( "groupadd" ), autologinGroup } );
        groups.append( autologinGroup );
    }

    const QString homePath = QStringLiteral( "/home/%1" ).arg( m_userName );
    // Both conditions are needed: without the directory there is nothing to move, and without the
    // flag an existing home keeps its dot-files where they are.
    if ( gs->value( Selvane::GSKeys::reuseHome() ).toBool() && root.isDirectory( homePath ) )
    {
        // The backup's name starts without a dot, so the patterns below cannot match the backup
        // itself. Of these, ".[!.]*" takes ".bashrc" but leaves out "." and "..", and "..?*" adds
        // names such as "..data". A pattern that matches nothing reaches mv as plain text and
        // makes it complain, which does not matter as the exit code is ignored.
        const QString backupPath = homePath + QStringLiteral( "/dotfiles_backup_" )
            + QDateTime::currentDateTime().toString( QStringLiteral( "yyyy-MM-dd_HH-mm-ss" ) );
        // The paths are the shell's positional parameters: no name is ever read as shell code.
        system->targetEnvCall( { QStringLiteral( "sh" ),
                                 QStringLiteral( "-c" ),
                                 QStringLiteral( "mkdir -- \"$2\"; mv -f -- \"$1\"/.[!.]* \"$1\"/..?* \"$2\"/" ),
                                 QStringLiteral( "sh" ),
                                 homePath,
                                 backupPath } );
    }

    // With -U useradd also makes a group named after the user; the chown at the end relies on that
    // group.
    QStringList useradd { QStringLiteral( "useradd" ), QStringLiteral( "-m" ), QStringLiteral( "-U" ) };
    const QString shell = gs->value( QStringLiteral( "userShell" ) ).toString();
    // Without -s useradd picks its own default shell, so an empty "userShell" is a valid choice.
    if ( !shell.isEmpty() )
    {
        useradd << QStringLiteral( "-s" ) << shell;
    }
    useradd << QStringLiteral( "-c" ) << m_fullName << m_userName;
    const auto added = system->targetEnvCommand( useradd );
    // From here on a failing command ends the job. Nothing is rolled back: the sudoers drop-in and
    // the new groups stay in the target.
    if ( added.getExitCode() != 0 )
    {
        cError() << "useradd failed" << added.getExitCode();
        return added.explainProcess( useradd, s_explainedTimeout );
    }

    // An empty group text is fine for usermod; an empty name inside one is not.
    const auto joined = system->targetEnvCommand(
        { QStringLiteral( "usermod" ), QStringLiteral( "-aG" ), groups.join( QLatin1Char( ',' ) ), m_userName } );
    // The -a in the call adds to the account's groups instead of replacing them. When this fails,
    // the account and its home directory already exist.
    if ( joined.getExitCode() != 0 )
    {
        cError() << "usermod failed" << joined.getExitCode();
        return joined.explainProcess( QStringLiteral( "usermod" ), s_explainedTimeout );
    }

    // A reused home may hold files that belong to another numeric id, hence the recursive change,
    // which also covers the dot-file backup. The two-argument arg() fills both places in one pass,
    // so a "%2" inside the name would not be expanded.
    const auto owned = system->targetEnvCommand( { QStringLiteral( "chown" ),
                                                   QStringLiteral( "-R" ),
                                                   QStringLiteral( "%1:%2" ).arg( m_userName, m_userName ),
                                                   homePath } );
    if ( owned.getExitCode() != 0 )
    {
        cError() << "chown failed" << owned.getExitCode();
        return owned.explainProcess( QStringLiteral( "chown" ), s_explainedTimeout );
    }
    return Selvane::JobResult::ok();
}
