/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "debugwindow.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "models/qjsonmodel.h"
#include "modulesystem/module.h"
#include "modulesystem/modulemanager.h"
#include "settings.h"
#include "utils/logger.h"
#include "utils/retranslator.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>

namespace Selvane
{

namespace
{
// Shows the state of a running installer in a window: the global storage in one tab, the loaded
// modules with their configuration in another, and the log file's path below. Both trees are
// filled the same way: a map goes through toJson(), which masks secrets, and then into a JSON
// model. The storage tree reloads when the storage reports a change, the module tree when another
// module is picked in the list. Settings, module manager and job queue may each be absent, and the
// window then shows less.
QByteArray
toJson( const QVariantMap& map )
{
    // Secrets are masked at any depth: what a debug window shows ends up in screenshots.
    return QJsonDocument::fromVariant( Logger::maskSecrets( map ) ).toJson( QJsonDocument::Compact );
}

// The model has to be set before the header's resize mode, so that there are columns to apply it
// to. Uniform row heights spare the view from measuring each row, which helps when a large tree is
// fully expanded.
QTreeView*
makeTreeView( QJsonModel* model, QWidget* parent )
{
    QTreeView* view = new QTreeView( parent );
    view->setModel( model );
    view->setUniformRowHeights( true );
    view->header()->setSectionResizeMode( QHeaderView::ResizeToContents );
    return view;
}
}  // namespace

DebugWindow::DebugWindow()
    : QWidget( nullptr )
    , m_globalsModel( new QJsonModel( this ) )
    , m_moduleModel( new QJsonModel( this ) )
{
    setObjectName( QStringLiteral( "debugWindow" ) );
    resize( 720, 520 );

    QVBoxLayout* layout = new QVBoxLayout( this );
    QTabWidget* tabs = new QTabWidget( this );
    layout->addWidget( tabs );

    m_globalsView = makeTreeView( m_globalsModel, tabs );
    m_globalsView->setObjectName( QStringLiteral( "globalStorageView" ) );
    // The tabs get no text here; the retranslator below sets it by position, so the order of the
    // addTab() calls must match its indexes 0 and 1.
    tabs->addTab( m_globalsView, QString() );

    QSplitter* modulesPage = new QSplitter( Qt::Horizontal, tabs );
    m_moduleList = new QListWidget( modulesPage );
    m_moduleList->addItems( loadedInstanceKeys() );
    m_moduleView = makeTreeView( m_moduleModel, modulesPage );
    m_moduleView->setObjectName( QStringLiteral( "moduleView" ) );
    modulesPage->addWidget( m_moduleList );
    modulesPage->addWidget( m_moduleView );
    // Index 1 is the tree, which takes the extra width when the window grows.
    modulesPage->setStretchFactor( 1, 3 );
    tabs->addTab( modulesPage, QString() );

    m_logFileLabel = new QLabel( this );
    m_logFileLabel->setTextInteractionFlags( Qt::TextSelectableByMouse );
    m_logFileLabel->setWordWrap( true );
    layout->addWidget( m_logFileLabel );

    // The log path is read again on each run, so a language change also picks up a log file that
    // was opened later.
    SelvaneUtils::Retranslator::attachRetranslator( this,
                                                    [ this, tabs ]
                                                    {
                                                        setWindowTitle( tr( "Debug information" ) );
                                                        tabs->setTabText( 0, tr( "Global storage" ) );
                                                        tabs->setTabText( 1, tr( "Modules" ) );
                                                        const QString path = Logger::logFile();
                                                        m_logFileLabel->setText(
                                                            path.isEmpty() ? tr( "There is no log file." )
                                                                           : tr( "Log file: %1" ).arg( path ) );
                                                    } );

    connect(
        m_moduleList, &QListWidget::currentTextChanged, this, [ this ]( const QString& key ) { showModule( key ); } );
    // The list was filled before the signal was connected, and selecting the first row now makes
    // showModule() fill the tree. With no modules the tree stays empty.
    if ( m_moduleList->count() > 0 )
    {
        m_moduleList->setCurrentRow( 0 );
    }

    if ( JobQueue::instance() )
    {
        // Jobs write from the queue's thread; the connection queues the refresh here.
        connect(
            JobQueue::instance()->globalStorage(), &GlobalStorage::changed, this, &DebugWindow::refreshGlobalStorage );
    }
    // The signal reports later changes only, so the present contents are loaded once here, whether
    // or not there is a queue.
    refreshGlobalStorage();
}

DebugWindow::~DebugWindow() = default;

// Walks the configured sequence instead of asking the manager for a list, so the keys come in the
// order in which the modules appear there.
QStringList
DebugWindow::loadedInstanceKeys()
{
    QStringList keys;
    const Settings* settings = Settings::instance();
    const ModuleManager* manager = ModuleManager::instance();
    if ( !settings || !manager )
    {
        return keys;
    }
    for ( const auto& phase : settings->modulesSequence() )
    {
        for ( const QString& entry : phase.second )
        {
            // An entry without an instance name stands for the instance named like its module:
            // "welcome" becomes "welcome@welcome", while "shell@second" stays as it is.
            const QString key = entry.contains( QLatin1Char( '@' ) ) ? entry : entry + QLatin1Char( '@' ) + entry;
            // A module may appear in more than one phase and is listed once. Entries for which the
            // manager has no instance are left out, so the list offers only modules that can be
            // shown.
            if ( !keys.contains( key ) && manager->moduleInstance( key ) )
            {
                keys.append( key );
            }
        }
    }
    return keys;
}

// Reloads the whole storage rather than the changed key, then expands the tree again, because
// nodes of the new contents start out collapsed.
void
DebugWindow::refreshGlobalStorage()
{
    const JobQueue* queue = JobQueue::instance();
    m_globalsModel->loadJson( toJson( queue ? queue->globalStorage()->data() : QVariantMap() ) );
    m_globalsView->expandAll();
}

// The module is looked up by key each time and no pointer to it is kept. An unknown key or a
// missing manager leads to an empty map, so the facts of the module shown before do not stay on
// screen.
void
DebugWindow::showModule( const QString& instanceKey )
{
    const ModuleManager* manager = ModuleManager::instance();
    const Module* module = manager ? manager->moduleInstance( instanceKey ) : nullptr;
    QVariantMap facts;
    if ( module )
    {
        facts.insert( QStringLiteral( "name" ), module->name() );
        facts.insert( QStringLiteral( "instance" ), module->instanceKey() );
        facts.insert( QStringLiteral( "type" ), module->typeString() );
        facts.insert( QStringLiteral( "interface" ), module->interfaceString() );
        facts.insert( QStringLiteral( "location" ), module->location() );
        facts.insert( QStringLiteral( "emergency" ), module->isEmergency() );
        // The configuration is nested inside the map and may hold passwords, so it must go through
        // toJson() and not reach the model directly.
        facts.insert( QStringLiteral( "configuration" ), module->configurationMap() );
    }
    m_moduleModel->loadJson( toJson( facts ) );
    m_moduleView->expandAll();
}

// Accepting the event lets the window close, and the signal tells its owner, who cannot see a
// close made through the window's own frame.
void
DebugWindow::closeEvent( QCloseEvent* event )
{
    event->accept();
    Q_EMIT closed();
}

}  // namespace Selvane
