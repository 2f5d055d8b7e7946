/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "keyboardviewstep.h"

#include "keyboardpage.h"

#include "utils/variant.h"

// Puts the keyboard page into the installer as one step and turns what was chosen there into jobs.
// setConfigurationMap() stores three values for the job; the constructor makes and initialises the
// page. When the step is left, onLeave() takes the jobs and the status text from the page, and
// jobs() and prettyStatus() return those copies. Until then both are empty.
SELVANE_PLUGIN_FACTORY_DEFINITION( KeyboardViewStepFactory, registerPlugin< KeyboardViewStep >(); )

KeyboardViewStep::KeyboardViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_widget( new KeyboardPage() )
{
    m_widget->init();
    m_nextEnabled = true;
    Q_EMIT nextStatusChanged( m_nextEnabled );
}

KeyboardViewStep::~KeyboardViewStep()
{
    // A page with a parent is deleted by that parent, so the step disposes of it only when it has
    // none.
    if ( m_widget && !m_widget->parent() )
    {
        m_widget->deleteLater();
    }
}

QString
KeyboardViewStep::prettyName() const
{
    return tr( "Keyboard" );
}

QString
KeyboardViewStep::prettyStatus() const
{
    return m_prettyStatus;
}

QWidget*
KeyboardViewStep::widget()
{
    return m_widget;
}

bool
KeyboardViewStep::isNextEnabled() const
{
    return m_nextEnabled;
}

bool
KeyboardViewStep::isBackEnabled() const
{
    return true;
}

bool
KeyboardViewStep::isAtBeginning() const
{
    return true;
}

bool
KeyboardViewStep::isAtEnd() const
{
    return true;
}

void
KeyboardViewStep::onActivate()
{
    if ( m_widget )
    {
        m_widget->onActivate();
    }
}

void
KeyboardViewStep::onLeave()
{
    if ( !m_widget )
    {
        return;
    }
    // finalize() comes first, so that the jobs and the status text are both taken from the page
    // after it.
    m_widget->finalize();
    m_jobs = m_widget->createJobs( m_xOrgConfFileName, m_convertedKeymapPath, m_writeEtcDefaultKeyboard );
    m_prettyStatus = m_widget->prettyStatus();
}

Selvane::JobList
KeyboardViewStep::jobs() const
{
    return m_jobs;
}

void
KeyboardViewStep::setConfigurationMap( const QVariantMap& configurationMap )
{
    const QString defaultFileName = QStringLiteral( "00-keyboard.conf" );
    const auto nonEmptyString = [ &configurationMap ]( const QString& key )
    {
        const QVariant v = configurationMap.value( key );
        // A missing key or a value of another type, such as a number, counts as empty. The file
        // name then gets the default below, while an empty keymap path stays empty.
        return v.type() == QVariant::String ? v.toString() : QString();
    };

    m_xOrgConfFileName = nonEmptyString( QStringLiteral( "xOrgConfFileName" ) );
    if ( m_xOrgConfFileName.isEmpty() )
    {
        m_xOrgConfFileName = defaultFileName;
    }
    m_convertedKeymapPath = nonEmptyString( QStringLiteral( "convertedKeymapPath" ) );
    m_writeEtcDefaultKeyboard = SelvaneUtils::getBool(
        configurationMap, QStringLiteral( "writeEtcDefaultKeyboard" ), true );
}
