/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "finishedviewstep.h"

#include "finishedpage.h"

#include "branding.h"
#include "gui/guihelpers.h"
#include "jobqueue.h"
#include "utils/logger.h"
#include "utils/variant.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

using SelvaneUtils::isSetupMode;

// Closes the run with a last page that can offer a restart and can announce success on the
// desktop. setConfigurationMap() hands the restart mode and command to the page and keeps the
// notification flag, so it has to run before onActivate() acts on them. A failure reported by the
// job queue reaches both page and step: the page changes its text and withdraws the restart, the
// step only remembers to send no notification.
SELVANE_PLUGIN_FACTORY_DEFINITION( FinishedViewStepFactory, registerPlugin< FinishedViewStep >(); )

FinishedViewStep::FinishedViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_widget( new FinishedPage() )
{
    // The page first, so that it shows the failure; then the step, which stays quiet.
    if ( auto* queue = Selvane::JobQueue::instance() )
    {
        // Without a queue at construction neither connection is made, and nothing connects them
        // later, so the queue has to exist before this step.
        connect( queue, &Selvane::JobQueue::failed, m_widget.data(), &FinishedPage::onInstallationFailed );
        connect( queue, &Selvane::JobQueue::failed, this, &FinishedViewStep::onInstallationFailed );
    }
}

FinishedViewStep::~FinishedViewStep()
{
    // A page placed in a window has a parent, which deletes it under Qt's ownership rules. Only a
    // page without a parent is left for the step to delete.
    if ( m_widget && !m_widget->parent() )
    {
        m_widget->deleteLater();
    }
}

QString
FinishedViewStep::prettyName() const
{
    return tr( "Finish" );
}

QWidget*
FinishedViewStep::widget()
{
    return m_widget;
}

bool
FinishedViewStep::isNextEnabled() const
{
    return false;
}

bool
FinishedViewStep::isBackEnabled() const
{
    return false;
}

// With no sub-pages to walk through, the step is at its beginning and its end at once.
bool
FinishedViewStep::isAtBeginning() const
{
    return true;
}

bool
FinishedViewStep::isAtEnd() const
{
    return true;
}

// Arms the restart on each activation, which is harmless to repeat because the page connects only
// once.
void
FinishedViewStep::onActivate()
{
    m_widget->setUpRestart();
    if ( m_notifyOnFinished )
    {
        sendNotification();
    }
}

// Nothing is queued here: the restart runs from the page when the application quits.
Selvane::JobList
FinishedViewStep::jobs() const
{
    return Selvane::JobList();
}

void
FinishedViewStep::setConfigurationMap( const QVariantMap& configurationMap )
{
    RestartMode mode = RestartMode::Never;

    const QString modeText = SelvaneUtils::getString( configurationMap, QStringLiteral( "restartNowMode" ) );
    // restartNowMode takes precedence; the two older keys are read only when it is empty. The
    // warning appears only if restartNowEnabled is present, so a configuration with none of these
    // keys quietly gets no restart.
    if ( modeText.isEmpty() )
    {
        if ( configurationMap.contains( QStringLiteral( "restartNowEnabled" ) ) )
        {
            cWarning() << "Configuring the finished module with deprecated restartNowEnabled settings";
        }
        const bool enabled = SelvaneUtils::getBool( configurationMap, QStringLiteral( "restartNowEnabled" ), false );
        const bool checked = SelvaneUtils::getBool( configurationMap, QStringLiteral( "restartNowChecked" ), false );
        // restartNowChecked counts only together with restartNowEnabled: enabled without checked
        // gives UserUnchecked, checked alone gives Never.
        mode = enabled ? ( checked ? RestartMode::UserChecked : RestartMode::UserUnchecked ) : RestartMode::Never;
    }
    else
    {
        bool ok = false;
        // An unknown name clears ok and causes a warning; the mode that find() returned is still
        // the one applied below.
        mode = modeNames().find( modeText, ok );
        if ( !ok )
        {
            cWarning() << "Configuring the finished module with bad restartNowMode" << modeText;
        }
    }

    m_widget->setRestart( mode );
    if ( mode != RestartMode::Never )
    {
        QString command = SelvaneUtils::getString( configurationMap, QStringLiteral( "restartNowCommand" ) );
        // The page skips an empty command at quit, so without this default a checked box would
        // have no effect.
        if ( command.isEmpty() )
        {
            command = QStringLiteral( "shutdown -r now" );
        }
        m_widget->setRestartNowCommand( command );
    }

    m_notifyOnFinished = SelvaneUtils::getBool( configurationMap, QStringLiteral( "notifyOnFinished" ), false );
}

// Nothing in this class resets the flag, so one failure silences the notification for good.
void
FinishedViewStep::onInstallationFailed( const QString& message, const QString& details )
{
    Q_UNUSED( message )
    Q_UNUSED( details )
    m_installFailed = true;
}

void
FinishedViewStep::sendNotification()
{
    if ( m_installFailed )
    {
        return;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    // A missing session bus costs only the notification; the page and the restart work without it.
    if ( !bus.isConnected() )
    {
        cWarning() << "Could not get dbus interface for notifications at end of installation." << bus.lastError().name()
                   << bus.lastError().message();
        return;
    }

    const auto* branding = Selvane::Branding::instance();
    const QString product = branding ? branding->string( Selvane::Branding::VersionedName ) : QString();
    const QString summary = isSetupMode() ? tr( "Setup Complete" ) : tr( "Installation Complete" );
    const QString body = isSetupMode() ? tr( "The setup of %1 is complete." ).arg( product )
                                       : tr( "The installation of %1 is complete." ).arg( product );

    QDBusMessage call = QDBusMessage::createMethodCall( QStringLiteral( "org.freedesktop.Notifications" ),
                                                        QStringLiteral( "/org/freedesktop/Notifications" ),
                                                        QStringLiteral( "org.freedesktop.Notifications" ),
                                                        QStringLiteral( "Notify" ) );
    // D-Bus matches a call by its argument types, so the order and the explicit uint and int
    // matter: Notify expects an unsigned number in second place and a signed one at the end.
    call << QStringLiteral( "Selvane" ) << uint( 0 ) << QStringLiteral( "selvane" ) << summary << body << QStringList()
         << QVariantMap() << int( 0 );

    // The notification service may be slow or hang; the last page must stay responsive meanwhile.
    auto* watcher = new QDBusPendingCallWatcher( bus.asyncCall( call ), this );
    // The watcher is a child of this step and goes with it if no answer arrives in time. The
    // lambda captures nothing and works on the watcher it is given.
    connect( watcher,
             &QDBusPendingCallWatcher::finished,
             this,
             []( QDBusPendingCallWatcher* w )
             {
                 // The typed reply also counts as an error if the answer does not carry an
                 // unsigned number.
                 const QDBusPendingReply< uint > reply = *w;
                 if ( reply.isError() )
                 {
                     cWarning() << "Could not call org.freedesktop.Notifications.Notify at end of installation."
                                << reply.error().name() << reply.error().message();
                 }
                 // Deleted later rather than at once, since this code runs inside the watcher's
                 // own signal.
                 w->deleteLater();
             } );
}
