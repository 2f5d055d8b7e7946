/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "trackingpage.h"

#include "ui_trackingpage.h"

#include "branding.h"
#include "utils/logger.h"
#include "utils/retranslator.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QUrl>

namespace
{
// Shows the consent choices as one exclusive set of radio buttons and turns the checked one into a
// yes or no for each kind of tracking. Three lookup helpers map a kind to its radio button, group
// widget and policy button, and give null for a value outside the enum. Setup depends on order:
// the offered kinds are shown or hidden, then the default level is checked, and only then can the
// level be clamped to what is shown. The radio buttons themselves hold the choice, so there is no
// second copy to keep in step.
QString
productName()
{
    const Selvane::Branding* branding = Selvane::Branding::instance();
    // Without a branding object the name is empty, and %1 in the texts below is replaced by
    // nothing.
    return branding ? branding->string( Selvane::Branding::ShortProductName ) : QString();
}
}  // namespace

TrackingPage::TrackingPage( QWidget* parent )
    : QWidget( parent )
    , m_ui( new Ui::TrackingPage )
{
    m_ui->setupUi( this );
    // The texts are set inside the callback so that a change of language can build them again,
    // product name included. setupUi() has to come first, because the callback uses the widgets it
    // creates.
    SelvaneUtils::Retranslator::attachRetranslator(
        this,
        [ this ]
        {
            // Comes before the explanations, since it writes the form's own texts and could
            // overwrite labels filled earlier.
            m_ui->retranslateUi( this );
            const QString product = productName();
            m_ui->generalExplanation->setText(
                tr( "Install tracking helps %1 to see how many users they have, what hardware they install %1 to and "
                    "(with the last two options below), get continuous information about preferred applications. To "
                    "see what will be sent, please click the help icon next to each area." )
                    .arg( product ) );
            m_ui->installExplanation->setText(
                tr( "By selecting this you will send information about your installation and hardware. This "
                    "information will <b>only be sent once</b> after the installation finishes." ) );
            m_ui->machineExplanation->setText(
                tr( "By selecting this you will <b>periodically</b> send information about your installation, "
                    "hardware and applications, to %1." )
                    .arg( product ) );
            m_ui->userExplanation->setText(
                tr( "By selecting this you will <b>regularly</b> send information about your installation, hardware, "
                    "applications and usage patterns, to %1." )
                    .arg( product ) );
        } );

    // Qt's automatic exclusivity covers only radio buttons with the same parent. The explicit
    // group makes checking one uncheck the others wherever they sit in the form.
    m_group = new QButtonGroup( this );
    m_group->setExclusive( true );
    m_group->addButton( m_ui->noneRadio );
    m_group->addButton( m_ui->installRadio );
    m_group->addButton( m_ui->machineRadio );
    m_group->addButton( m_ui->userRadio );
    m_ui->noneRadio->setChecked( true );
}

TrackingPage::~TrackingPage()
{
    // Frees only the structure of pointers; the widgets are children of the page and go with it.
    delete m_ui;
}

QRadioButton*
TrackingPage::radioFor( TrackingType t ) const
{
    switch ( t )
    {
    case InstallTracking:
        return m_ui->installRadio;
    case MachineTracking:
        return m_ui->machineRadio;
    case UserTracking:
        return m_ui->userRadio;
    }
    return nullptr;
}

QWidget*
TrackingPage::groupFor( TrackingType t ) const
{
    switch ( t )
    {
    case InstallTracking:
        return m_ui->installGroup;
    case MachineTracking:
        return m_ui->machineGroup;
    case UserTracking:
        return m_ui->userGroup;
    }
    return nullptr;
}

QToolButton*
TrackingPage::policyButtonFor( TrackingType t ) const
{
    switch ( t )
    {
    case InstallTracking:
        return m_ui->installPolicyButton;
    case MachineTracking:
        return m_ui->machinePolicyButton;
    case UserTracking:
        return m_ui->userPolicyButton;
    }
    return nullptr;
}

void
TrackingPage::enableTrackingOption( TrackingType t, bool enabled )
{
    QWidget* group = groupFor( t );
    if ( !group )
    {
        cWarning() << "unknown tracking option" << int( t );
        return;
    }
    // Hiding a group does not uncheck its radio button, which is why clampTrackingLevel() has to
    // run afterwards.
    group->setVisible( enabled );
}

bool
TrackingPage::getTrackingOption( TrackingType t ) const
{
    switch ( t )
    {
    case InstallTracking:
        // A higher level includes the lower kinds. With the machine button checked, install and
        // machine give true and user gives false.
        return m_ui->installRadio->isChecked() || m_ui->machineRadio->isChecked() || m_ui->userRadio->isChecked();
    case MachineTracking:
        return m_ui->machineRadio->isChecked() || m_ui->userRadio->isChecked();
    case UserTracking:
        return m_ui->userRadio->isChecked();
    }
    return false;
}

void
TrackingPage::setTrackingPolicy( TrackingType t, QString url )
{
    QToolButton* button = policyButtonFor( t );
    if ( !button )
    {
        cWarning() << "unknown tracking option" << int( t );
        return;
    }
    if ( url.isEmpty() )
    {
        button->hide();
        return;
    }
    // The address is captured by value, because the parameter is gone by the time the button is
    // clicked.
    connect( button,
             &QToolButton::clicked,
             this,
             [ url ] { QDesktopServices::openUrl( QUrl( url, QUrl::TolerantMode ) ); } );
    cDebug() << "Tracking policy" << int( t ) << "set to" << url;
}

void
TrackingPage::setGeneralPolicy( QString url )
{
    if ( url.isEmpty() )
    {
        m_ui->generalPolicyLabel->hide();
        return;
    }
    m_ui->generalPolicyLabel->show();
    m_ui->generalPolicyLabel->setTextInteractionFlags( Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                                       | Qt::LinksAccessibleByKeyboard );
    // Whatever link the text names, the configured address is opened.
    connect( m_ui->generalPolicyLabel,
             &QLabel::linkActivated,
             this,
             [ url ] { QDesktopServices::openUrl( QUrl( url, QUrl::TolerantMode ) ); } );
}

void
TrackingPage::setTrackingLevel( const QString& level )
{
    // Case is ignored, so "Machine" and "machine" select the same level, and an empty string
    // counts as "none".
    const QString l = level.toLower();
    QRadioButton* button = nullptr;
    if ( l.isEmpty() || l == QLatin1String( "none" ) )
    {
        button = m_ui->noneRadio;
    }
    else if ( l == QLatin1String( "install" ) )
    {
        button = m_ui->installRadio;
    }
    else if ( l == QLatin1String( "machine" ) )
    {
        button = m_ui->machineRadio;
    }
    else if ( l == QLatin1String( "user" ) )
    {
        button = m_ui->userRadio;
    }

    if ( button )
    {
        button->setChecked( true );
    }
    else
    {
        // An unknown name leaves the button that was checked before as it is.
        cWarning() << "unknown default tracking level" << level;
    }
}

void
TrackingPage::clampTrackingLevel()
{
    // isHidden(): the page itself may not be shown yet.
    const TrackingType kinds[] = { UserTracking, MachineTracking, InstallTracking };
    bool lower = false;
    // Goes from the highest kind down. With user checked and only the install group shown, the
    // flag turns true at user, machine is passed over as hidden, and install gets checked. If the
    // checked kind is itself shown, it is simply checked again.
    for ( TrackingType t : kinds )
    {
        if ( radioFor( t )->isChecked() )
        {
            lower = true;
        }
        if ( lower )
        {
            if ( !groupFor( t )->isHidden() )
            {
                radioFor( t )->setChecked( true );
                return;
            }
        }
    }
    // Reached with the flag set when no group from the checked level down is shown. If the flag is
    // still false, "none" was checked already.
    if ( lower )
    {
        m_ui->noneRadio->setChecked( true );
    }
}
