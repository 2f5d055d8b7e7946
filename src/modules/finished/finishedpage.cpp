/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "finishedpage.h"

#include "ui_finishedpage.h"

#include "branding.h"
#include "gui/guihelpers.h"
#include "utils/logger.h"
#include "utils/retranslator.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QProcess>

using SelvaneUtils::brandingString;
using SelvaneUtils::isSetupMode;

FinishedPage::FinishedPage( QWidget* parent )
    : QWidget( parent )
    , ui( new Ui::FinishedPage )
{
    ui->setupUi( this );

    ui->mainText->setAlignment( Qt::AlignCenter );
    ui->mainText->setWordWrap( true );
    ui->mainText->setOpenExternalLinks( true );

    SelvaneUtils::Retranslator::attachRetranslator( this, [ this ] { retranslate(); } );
}

FinishedPage::~FinishedPage()
{
    delete ui;
}

void
FinishedPage::retranslate()
{
    ui->retranslateUi( this );

    // The product name comes from the branding: text, not markup.
    const QString versionedName = brandingString( Selvane::Branding::VersionedName ).toHtmlEscaped();
    ui->mainText->setTextFormat( Qt::RichText );
    // A change of language after a failure must not turn it into a success.
    if ( m_failed )
    {
        // The message comes from a job (often command output): show it as text.
        // Its own full stop would double the one of the sentence around it.
        QString message = m_failureMessage.trimmed();
        if ( message.endsWith( QLatin1Char( '.' ) ) && !message.endsWith( QStringLiteral( ".." ) ) )
        {
            message.chop( 1 );
        }
        message = message.toHtmlEscaped();
        ui->mainText->setText(
            isSetupMode()
                ? tr( "<h1>Setup Failed</h1><br/>%1 has not been set up on your computer.<br/>The error message was: "
                      "%2." )
                      .arg( versionedName, message )
                : tr( "<h1>Installation Failed</h1><br/>%1 has not been installed on your computer.<br/>The error "
                      "message was: %2." )
                      .arg( versionedName, message ) );
    }
    else
    {
        ui->mainText->setText(
            isSetupMode() ? tr( "<h1>All done.</h1><br/>%1 has been set up on your computer.<br/>You may now start "
                                "using your new system." )
                                .arg( versionedName )
                          : tr( "<h1>All done.</h1><br/>%1 has been installed on your computer.<br/>You may now "
                                "restart into your new system, or continue using the %2 Live environment." )
                                .arg( versionedName, brandingString( Selvane::Branding::ProductName ) ) );
    }
    ui->restartCheckBox->setToolTip(
        isSetupMode() ? tr( "<html><head/><body><p>When this box is checked, your system will restart immediately "
                            "when you click on <span style=\"font-style:italic;\">Done</span> or close the setup "
                            "program.</p></body></html>" )
                      : tr( "<html><head/><body><p>When this box is checked, your system will restart immediately "
                            "when you click on <span style=\"font-style:italic;\">Done</span> or close the "
                            "installer.</p></body></html>" ) );
}

void
FinishedPage::setRestart( RestartMode mode )
{
    using Mode = RestartMode;
    m_mode = mode;
    ui->restartCheckBox->setVisible( mode != Mode::Never );
    ui->restartCheckBox->setEnabled( mode != Mode::Always );
    ui->restartCheckBox->setChecked( mode == Mode::Always || mode == Mode::UserChecked );
}

void
FinishedPage::setRestartNowCommand( const QString& command )
{
    m_restartNowCommand = command;
}

void
FinishedPage::setUpRestart()
{
    cDebug() << "FinishedPage::setUpRestart(), Quit button"
             << "setup=" << modeName( m_mode ) << "command=" << m_restartNowCommand;
    // One connection however often the page is shown: the machine restarts once.
    if ( !m_restartConnection )
    {
        m_restartConnection = connect( qApp, &QCoreApplication::aboutToQuit, this, &FinishedPage::runRestartCommand );
    }
}

void
FinishedPage::runRestartCommand()
{
    /* Decided by the offer and the box, not by the box's visibility: the
     * window is often closed (hidden) already when the application quits.
     */
    if ( m_mode != RestartMode::Never && ui->restartCheckBox->isChecked() && !m_restartNowCommand.isEmpty() )
    {
        disconnect( m_restartConnection );
        cDebug() << "Running restart command" << m_restartNowCommand;
        QProcess::execute( QStringLiteral( "/bin/sh" ), { QStringLiteral( "-c" ), m_restartNowCommand } );
    }
}

void
FinishedPage::onInstallationFailed( const QString& message, const QString& details )
{
    Q_UNUSED( details )
    m_failed = true;
    m_failureMessage = message;
    retranslate();
    setRestart( RestartMode::Never );
}

void
FinishedPage::focusInEvent( QFocusEvent* event )
{
    event->accept();
}
