/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionviewstep.h"

#include "core/devicemodel.h"
#include "core/partitioncoremodule.h"
#include "core/partitionmodel.h"
#include "core/partutils.h"
#include "gui/choicepage.h"
#include "gui/partitionbarsview.h"
#include "gui/partitionlabelsview.h"
#include "gui/partitionpage.h"

#include "branding.h"
#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "gui/guihelpers.h"
#include "jobqueue.h"
#include "utils/logger.h"
#include "utils/retranslator.h"
#include "utils/variant.h"
#include "widgets/waitingwidget.h"

#include <kpmcore/core/partition.h>
#include <kpmcore/fs/filesystem.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <algorithm>

using SelvaneUtils::brandingString;

namespace
{
/** @brief Waits for @p future while this thread goes on with its events.
 *
 * The workers drive kpmcore, whose helper's replies and signals may need
 * the interface thread: blocking it in a plain wait can leave both waiting
 * for each other, and the program would never quit. Input is held back
 * meanwhile.
 */
void
waitServing( const QFuture< void >& future )
{
    // A future that is not running, such as m_initFuture before a scan was started, returns at
    // once without any event being served.
    if ( !future.isRunning() )
    {
        return;
    }
    QFutureWatcher< void > watcher;
    QEventLoop loop;
    // Connected before setFuture(): the watcher reports the end through this thread's events, so a
    // worker that finishes after the check above still ends the loop.
    QObject::connect( &watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit );
    watcher.setFuture( future );
    if ( !watcher.isFinished() )
    {
        // Timers, queued signals and deferred work still run here, so a caller must expect its own
        // state to change during the wait.
        loop.exec( QEventLoop::ExcludeUserInputEvents );
    }
}
}  // namespace

SELVANE_PLUGIN_FACTORY_DEFINITION( PartitionViewStepFactory, registerPlugin< PartitionViewStep >(); )

using PartitionActions::Choices::SwapChoice;

namespace
{
// Null while there is no job queue; the callers below test for that and fall back to a default or
// do nothing.
Selvane::GlobalStorage*
globalStorage()
{
    auto* queue = Selvane::JobQueue::instance();
    return queue ? queue->globalStorage() : nullptr;
}

/// The first row of the summary, naming the choice for all disks.
QString
choiceText( ChoicePage::InstallChoice choice )
{
    const QString name = brandingString( Selvane::Branding::ShortVersionedName );
    // NoChoice shares the manual text; createSummaryWidget() passes it when there is no choice
    // page. The switch has no default branch, so that a compiler which warns about unhandled
    // values can point out a new choice.
    switch ( choice )
    {
    case ChoicePage::InstallChoice::Alongside:
        return PartitionViewStep::tr( "Install %1 <strong>alongside</strong> another operating system." ).arg( name );
    case ChoicePage::InstallChoice::Erase:
        return PartitionViewStep::tr( "<strong>Erase</strong> disk and install %1." ).arg( name );
    case ChoicePage::InstallChoice::Replace:
        return PartitionViewStep::tr( "<strong>Replace</strong> a partition with %1." ).arg( name );
    case ChoicePage::InstallChoice::NoChoice:
    case ChoicePage::InstallChoice::Manual:
        return PartitionViewStep::tr( "<strong>Manual</strong> partitioning." );
    }
    return QString();
}

/// The row of one disk when it is the only one that changes.
QString
singleDiskText( ChoicePage::InstallChoice choice, const PartitionCoreModule::SummaryInfo& info )
{
    const QString name = brandingString( Selvane::Branding::ShortVersionedName );
    switch ( choice )
    {
    case ChoicePage::InstallChoice::Alongside:
        // The markers are tied to the values by number, not by position: the erase and replace
        // texts name the disk (%2, %3) before the product (%1) with the same argument order. A
        // single arg() call also keeps a percent sign in a device name from being read as a
        // marker.
        return PartitionViewStep::tr(
                   "Install %1 <strong>alongside</strong> another operating system on disk <strong>%2</strong> (%3)." )
            .arg( name, info.deviceNode, info.deviceName );
    case ChoicePage::InstallChoice::Erase:
        return PartitionViewStep::tr( "<strong>Erase</strong> disk <strong>%2</strong> (%3) and install %1." )
            .arg( name, info.deviceNode, info.deviceName );
    case ChoicePage::InstallChoice::Replace:
        return PartitionViewStep::tr( "<strong>Replace</strong> a partition on disk <strong>%2</strong> (%3) with %1." )
            .arg( name, info.deviceNode, info.deviceName );
    case ChoicePage::InstallChoice::NoChoice:
    case ChoicePage::InstallChoice::Manual:
        // Only the disk is named here, so %1 and %2 are the node and the name, unlike in the other
        // texts.
        return PartitionViewStep::tr( "<strong>Manual</strong> partitioning on disk <strong>%1</strong> (%2)." )
            .arg( info.deviceNode, info.deviceName );
    }
    return QString();
}

/// A bars view above a labels view, as the summary shows a disk.
QLayout*
createPreview( PartitionModel* model, bool after, QWidget* parent )
{
    auto* layout = new QVBoxLayout;
    SelvaneUtils::unmarginLayout( layout );
    layout->setSpacing( 6 );

    auto* gs = globalStorage();
    // Published by setConfigurationMap(). Without global storage the bars are drawn flat.
    const bool nested = gs && gs->value( QStringLiteral( "drawNestedPartitions" ) ).toBool();
    const auto mode = nested ? PartitionBarsView::DrawNestedPartitions : PartitionBarsView::NoNestedPartitions;

    auto* bars = new PartitionBarsView( parent );
    bars->setNestedPartitionsMode( mode );
    auto* labels = new PartitionLabelsView( parent );
    // Kept in step with the bars: where nested partitions are not drawn, the label of the extended
    // partition is hidden too.
    labels->setExtendedPartitionHidden( mode == PartitionBarsView::NoNestedPartitions );
    bars->setModel( model );
    labels->setModel( model );
    bars->setSelectionMode( QAbstractItemView::NoSelection );
    labels->setSelectionMode( QAbstractItemView::NoSelection );
    if ( after )
    {
        // Only the planned state gets this label, since the present state has no new root
        // partition to name.
        labels->setCustomNewRootLabel( brandingString( Selvane::Branding::NewRootLabel ) );
    }
    // The widget becomes the model's owner, so both go together. A QObject and its parent must
    // live in the same thread, which is why the summary's worker moves the models to the interface
    // thread before it returns them.
    model->setParent( parent );
    layout->addWidget( bars );
    layout->addWidget( labels );
    return layout;
}

/** Fills the summary once the disks' present state has been read on a worker.
 *
 * Lives on the interface thread without a parent; hands the models to the
 * summary widget, or deletes them when that widget has gone meanwhile.
 */
class SummaryFiller : public QObject
{
public:
    SummaryFiller( QWidget* widget, QFormLayout* form, ChoicePage::InstallChoice choice, QWidget* placeholder )
        : m_widget( widget )
        , m_form( form )
        , m_choice( choice )
        , m_placeholder( placeholder )
    {
    }

    // Runs once, when the worker has finished. Each model in the list has no owner until this
    // method either deletes it or gives it to createPreview().
    void fill( const QList< PartitionCoreModule::SummaryInfo >& list )
    {
        // The summary can be destroyed while the disks are still being read. Its form has gone
        // with it then, so nothing but the models may be touched.
        if ( !m_widget )
        {
            for ( const auto& info : list )
            {
                delete info.partitionModelBefore;
                delete info.partitionModelAfter;
            }
            return;
        }
        // Takes away the waiting sign before the rows are added; deleting a null pointer does
        // nothing.
        delete m_placeholder;
        QWidget* w = m_widget;
        // With several disks the choice gets a row of its own and each disk a plain heading. With
        // one disk, singleDiskText() says both in one row. An empty list adds no rows.
        if ( list.count() > 1 )
        {
            auto* label = new QLabel( choiceText( m_choice ), w );
            label->setWordWrap( true );
            m_form->addRow( label );
        }
        for ( const auto& info : list )
        {
            auto* label = new QLabel(
                list.count() == 1
                    ? singleDiskText( m_choice, info )
                    : PartitionViewStep::tr( "Disk <strong>%1</strong> (%2)" ).arg( info.deviceNode, info.deviceName ),
                w );
            label->setWordWrap( true );
            m_form->addRow( label );
            m_form->addRow( PartitionViewStep::tr( "Current:" ), createPreview( info.partitionModelBefore, false, w ) );
            m_form->addRow( PartitionViewStep::tr( "After:" ), createPreview( info.partitionModelAfter, true, w ) );
        }
    }

private:
    // Becomes null by itself when the widget is destroyed, which fill() relies on.
    QPointer< QWidget > m_widget;
    // A plain pointer is enough: the form belongs to the widget's layout and is used only after
    // m_widget was found alive.
    QFormLayout* m_form;
    ChoicePage::InstallChoice m_choice;
    QPointer< QWidget > m_placeholder;
};
}  // namespace

// Sets up the waiting page and the core, but reads no disk yet: the scan is started by
// setConfigurationMap(), and the choice page is made by continueLoading() once the scan is done.
PartitionViewStep::PartitionViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_core( nullptr )
    , m_stack( new QStackedWidget() )
    , m_waitingWidget( new WaitingWidget( QString() ) )
{
    m_stack->setContentsMargins( 0, 0, 0, 0 );
    m_stack->addWidget( m_waitingWidget );
    // On the widget: language changes reach widgets, never the step itself.
    SelvaneUtils::Retranslator::attachRetranslator( m_waitingWidget,
                                                    [ this ]
                                                    {
                                                        // The waiting page is given up in continueLoading(),
                                                        // which sets the pointer to null and leaves the
                                                        // deletion to the event loop, so a retranslation may
                                                        // still come in between.
                                                        if ( m_waitingWidget )
                                                        {
                                                            m_waitingWidget->setText(
                                                                tr( "Gathering system information..." ) );
                                                        }
                                                    } );
    // A child of the step: it is destroyed after the body of the step's destructor, which first
    // waits for the workers that use it.
    m_core = new PartitionCoreModule( this );
    connect( m_core, &PartitionCoreModule::scanningChanged, this, &PartitionViewStep::showRescan );
    if ( auto* app = QCoreApplication::instance() )
    {
        // Tells the core at quitting time, before the destructor has to wait for the scan.
        connect( app, &QCoreApplication::aboutToQuit, this, &PartitionViewStep::abandon );
    }
}

// The core is told in any case, also when no scan is running. The handler of the finished scan
// later asks isAbandoned() and then builds no choice page.
void
PartitionViewStep::abandon()
{
    if ( m_initFuture.isRunning() )
    {
        cDebug() << "Quitting while the disks are being read: their scan is dropped.";
    }
    m_core->abandonScan();
}

// Puts a waiting page over the current one while the core scans again, and brings the old page
// back afterwards. A repeated signal with the same value changes no page, because m_rescanWidget
// tells whether the waiting page is up.
void
PartitionViewStep::showRescan( bool scanning )
{
    if ( !m_stack )
    {
        return;
    }
    if ( scanning && !m_rescanWidget )
    {
        // Must be read before the waiting page is shown, or the step would return to the waiting
        // page itself.
        m_pageBeforeRescan = m_stack->currentWidget();
        m_rescanWidget = new WaitingWidget( tr( "Gathering system information..." ) );
        m_stack->addWidget( m_rescanWidget );
        m_stack->setCurrentWidget( m_rescanWidget );
    }
    else if ( !scanning && m_rescanWidget )
    {
        // The old page comes first: if the current widget were removed before that, the stack
        // would choose a page by itself.
        if ( m_pageBeforeRescan )
        {
            m_stack->setCurrentWidget( m_pageBeforeRescan );
        }
        m_stack->removeWidget( m_rescanWidget );
        // removeWidget() only takes the page out of the stack and does not delete it. Setting the
        // pointer to null lets the next scan make a new one.
        m_rescanWidget->deleteLater();
        m_rescanWidget = nullptr;
    }
    // During a scan the current widget is neither the choice page nor the manual page, so this
    // gives false and the user cannot go on; afterwards it gives the restored page's own answer.
    Q_EMIT nextStatusChanged( isNextEnabled() );
}

// The waits must stay first: the workers use m_core and m_summaryMutex, which live until this body
// has ended. They also serve events, so a scan that ends now can still run its handler; the pages
// are therefore looked at only afterwards.
PartitionViewStep::~PartitionViewStep()
{
    // A scan or a summary still running on a worker uses the core.
    waitServing( m_initFuture );
    waitForSummary();
    // A page that was put into the stack has a parent and goes with it; only one without a parent
    // is deleted here.
    if ( m_choicePage && !m_choicePage->parent() )
    {
        m_choicePage->deleteLater();
    }
    if ( m_manualPage && !m_manualPage->parent() )
    {
        m_manualPage->deleteLater();
    }
    // Once the stack has been placed in a window, that parent owns it and deletes it.
    if ( m_stack && !m_stack->parent() )
    {
        delete m_stack;
    }
}

QString
PartitionViewStep::prettyName() const
{
    return tr( "Partitions" );
}

QWidget*
PartitionViewStep::widget()
{
    return m_stack;
}

void
PartitionViewStep::waitForSummary() const
{
    // Each summary has its own worker: the last one made need not be the last to finish.
    while ( !m_summaryFutures.isEmpty() )
    {
        // Taken out of the list before the wait, because the events served meanwhile may change
        // the list. The loop looks at it afresh each time, so a summary added during a wait is
        // waited for too.
        const QFuture< void > future = m_summaryFutures.takeFirst();
        waitServing( future );
    }
}

// Returns at once with a waiting sign, the plan's notices and the job descriptions. The disks'
// previews come later: a worker makes the models, the watcher reports on this thread, and
// SummaryFiller puts them into the form. Each call starts a worker of its own.
QWidget*
PartitionViewStep::createSummaryWidget() const
{
    auto* widget = new QWidget;
    auto* mainLayout = new QVBoxLayout( widget );
    mainLayout->setContentsMargins( 0, 0, 0, 0 );
    // Read now and handed to the filler, so that the text fits the choice for which this summary
    // was made.
    const ChoicePage::InstallChoice choice = m_choicePage ? m_choicePage->currentChoice()
                                                          : ChoicePage::InstallChoice::NoChoice;

    auto* form = new QFormLayout;
    const int h = SelvaneUtils::defaultFontHeight() / 2;
    form->setContentsMargins( h, 0, h, h );
    mainLayout->addLayout( form );

    // The disks' present state is read again from the disks: a worker's job,
    // so that the summary page appears at once.
    auto* placeholder = new WaitingWidget( tr( "Gathering system information..." ), widget );
    form->addRow( placeholder );
    // Has no parent on purpose: were it a child of the widget, it would go with it, and nobody
    // would be left to delete the models.
    auto* filler = new SummaryFiller( widget, form, choice, placeholder );
    auto* watcher = new QFutureWatcher< QList< PartitionCoreModule::SummaryInfo > >;
    // The watcher was made on the interface thread and its signal arrives there, so the filler may
    // touch widgets. result() does not block, since the future has finished. The watcher is
    // deleted later because this code runs inside its own signal.
    connect( watcher,
             &QFutureWatcherBase::finished,
             watcher,
             [ watcher, filler ]
             {
                 filler->fill( watcher->result() );
                 delete filler;
                 watcher->deleteLater();
             } );
    // Taken here because, inside the worker, currentThread() would name the worker's thread.
    QThread* guiThread = QThread::currentThread();
    PartitionCoreModule* core = m_core;
    QMutex* mutex = &m_summaryMutex;
    auto future = QtConcurrent::run(
        [ core, guiThread, mutex ]
        {
            // Summaries made in quick succession each have a worker; the lock lets only one of
            // them at a time build its models from the core.
            QMutexLocker lock( mutex );
            auto list = core->createSummaryInfo();
            for ( const auto& info : list )
            {
                // An object can be pushed only from the thread it lives in, so the worker has to
                // do this itself before it returns. Left behind, the models would belong to a pool
                // thread, and createPreview() could not give them a parent.
                info.partitionModelBefore->moveToThread( guiThread );
                info.partitionModelAfter->moveToThread( guiThread );
            }
            return list;
        } );
    // Drops the finished futures, so that going back and forth does not make the list grow. Those
    // still running stay, for waitForSummary() to find.
    m_summaryFutures.erase( std::remove_if( m_summaryFutures.begin(),
                                            m_summaryFutures.end(),
                                            []( const QFuture< void >& f ) { return f.isFinished(); } ),
                            m_summaryFutures.end() );
    // Turned into a QFuture without a result, which is the type waitServing() takes; it still
    // refers to the same run.
    m_summaryFutures.append( QFuture< void >( future ) );
    // Comes after the connection above, so that the end of a quick worker is not missed.
    watcher->setFuture( future );

    // What the plan could not do as configured, before what it does.
    QStringList notices;
    for ( const auto& notice : m_core->planNotices() )
    {
        notices << notice.text();
    }
    if ( !notices.isEmpty() )
    {
        auto* label = new QLabel( notices.join( QStringLiteral( "<br/>" ) ), widget );
        label->setObjectName( QStringLiteral( "planNotices" ) );
        label->setWordWrap( true );
        label->setMargin( h );
        mainLayout->addWidget( label );
    }

    QStringList descriptions;
    for ( const auto& job : m_core->jobs() )
    {
        const QString d = job->prettyDescription();
        // A job without a description is left out, as it would show up as an empty line.
        if ( !d.isEmpty() )
        {
            descriptions << d;
        }
    }
    if ( !descriptions.isEmpty() )
    {
        auto* label = new QLabel( widget );
        label->setText( descriptions.join( QStringLiteral( "<br/>" ) ) );
        label->setMargin( h );
        // Needed for the colour set below: by default a label does not fill its background.
        label->setAutoFillBackground( true );
        QPalette palette = label->palette();
        // A factor of 108 makes the window colour 8 percent lighter, which sets the job list off
        // from the page.
        palette.setColor( QPalette::Window, palette.window().color().lighter( 108 ) );
        label->setPalette( palette );
        label->setWordWrap( true );
        mainLayout->addWidget( label );
    }
    return widget;
}

// Acts only on the choice page, and changes the page only for manual partitioning; the other
// choices need no second page, as isAtEnd() tells.
void
PartitionViewStep::next()
{
    if ( !m_choicePage || m_stack->currentWidget() != m_choicePage )
    {
        return;
    }
    const auto choice = m_choicePage->currentChoice();
    if ( choice == ChoicePage::InstallChoice::Manual )
    {
        // back() deletes the manual page, so it is made afresh each time the user comes here from
        // the choice page.
        if ( !m_manualPage )
        {
            m_manualPage = new PartitionPage( m_core );
            m_stack->addWidget( m_manualPage );
        }
        m_stack->setCurrentWidget( m_manualPage );
        // Keeps the disk that was selected on the choice page; back() hands the selection over in
        // the other direction.
        m_manualPage->selectDeviceByIndex( m_choicePage->lastSelectedDeviceIndex() );
        // Checked after the disk is selected. Changes still pending in the core go through the
        // page's own revert, as if the user had asked for it.
        if ( m_core->isDirty() )
        {
            m_manualPage->onRevertClicked();
        }
    }
    cDebug() << "Choice applied: " << static_cast< int >( choice );
}

// Does nothing unless the manual page is showing, since the choice page is the first one.
void
PartitionViewStep::back()
{
    if ( !m_manualPage || m_stack->currentWidget() != m_manualPage )
    {
        return;
    }
    m_stack->setCurrentWidget( m_choicePage );
    // The selected disk must be read from the manual page before that page is given up.
    m_choicePage->setLastSelectedDeviceIndex( m_manualPage->selectedDeviceIndex() );
    // Deleted only once control is back in the event loop, while the null pointer already makes
    // the other methods treat the page as gone.
    m_manualPage->deleteLater();
    m_manualPage = nullptr;
}

// Answers for the page that is showing: the choice page decides for itself, while manual
// partitioning needs a partition mounted as root. On a waiting page it is false.
bool
PartitionViewStep::isNextEnabled() const
{
    if ( m_choicePage && m_stack->currentWidget() == m_choicePage )
    {
        return m_choicePage->isNextEnabled();
    }
    if ( m_manualPage && m_stack->currentWidget() == m_manualPage )
    {
        return m_core->hasRootMountPoint();
    }
    return false;
}

bool
PartitionViewStep::isBackEnabled() const
{
    return true;
}

bool
PartitionViewStep::isAtBeginning() const
{
    // False on the waiting pages too, because the choice page is not the current widget then.
    return m_choicePage && m_stack->currentWidget() == m_choicePage;
}

// Tells whether going on leaves the step. On the choice page that holds for alongside, erase and
// replace; manual partitioning still has its own page to come, and without a choice there is
// nothing to leave with. On another page it is true.
bool
PartitionViewStep::isAtEnd() const
{
    if ( m_choicePage && m_stack->currentWidget() == m_choicePage )
    {
        const auto choice = m_choicePage->currentChoice();
        return choice == ChoicePage::InstallChoice::Alongside || choice == ChoicePage::InstallChoice::Erase
            || choice == ChoicePage::InstallChoice::Replace;
    }
    return true;
}

void
PartitionViewStep::onActivate()
{
    // Back from the summary: its worker must be done before the queue may change again.
    waitForSummary();
    auto* gs = globalStorage();
    // A negative size means that none was configured. A value that is already in global storage is
    // kept, so a second visit does not overwrite it.
    if ( gs && m_requiredStorageGiB >= 0.0 && !gs->contains( Selvane::GSKeys::requiredStorageGiB() ) )
    {
        gs->insert( Selvane::GSKeys::requiredStorageGiB(), m_requiredStorageGiB );
    }
    // Back on the page, replace shows the disk as it is again (with the
    // pick kept), so that leaving once more plans afresh from it.
    const auto choice = m_choicePage ? m_choicePage->currentChoice() : ChoicePage::InstallChoice::NoChoice;
    // Applies to alongside as well as to replace. Erase and manual partitioning are not applied
    // again here.
    if ( m_choicePage && m_stack->currentWidget() == m_choicePage
         && ( choice == ChoicePage::InstallChoice::Alongside || choice == ChoicePage::InstallChoice::Replace ) )
    {
        m_choicePage->applyActionChoice( choice );
    }
}

// On the choice page the work is left to that page. On the manual page the checks below only warn:
// each box has just an OK button, and the user goes on afterwards.
void
PartitionViewStep::onLeave()
{
    if ( m_choicePage && m_stack->currentWidget() == m_choicePage )
    {
        m_choicePage->onLeave();
        return;
    }
    if ( !m_manualPage || m_stack->currentWidget() != m_manualPage )
    {
        return;
    }

    auto* gs = globalStorage();
    if ( PartUtils::isEfiSystem() )
    {
        // The configured mount point, as published by setConfigurationMap(); the fixed path serves
        // only when there is no global storage.
        const QString espMountPoint = gs ? gs->value( Selvane::GSKeys::efiSystemPartition() ).toString()
                                         : QStringLiteral( "/boot/efi" );
        Partition* esp = m_core->findPartitionByMountPoint( espMountPoint );
        QString title;
        QString message;
        // Two separate cases: no partition has the mount point, or one has it but does not pass as
        // bootable. If neither holds, the title stays empty and no box is shown.
        if ( !esp )
        {
            title = tr( "No EFI system partition configured" );
            message = tr( "An EFI system partition is necessary to start %1.<br/><br/>To configure an EFI system "
                          "partition, go back and select or create a FAT32 filesystem with the <strong>esp</strong> "
                          "flag enabled and mount point <strong>%2</strong>.<br/><br/>You can continue without "
                          "setting up an EFI system partition but your system may fail to start." );
        }
        else if ( !PartUtils::isEfiBootable( esp ) )
        {
            title = tr( "EFI system partition flag not set" );
            message = tr( "An EFI system partition is necessary to start %1.<br/><br/>A partition was configured "
                          "with mount point <strong>%2</strong> but its <strong>esp</strong> flag is not "
                          "set.<br/>To set the flag, go back and edit the partition.<br/><br/>You can continue "
                          "without setting the flag but your system may fail to start." );
        }
        if ( !title.isEmpty() )
        {
            cWarning() << title;
            // Both messages have the same two markers, %1 for the product and %2 for the mount
            // point, so that one call can fill either.
            QMessageBox::warning( m_manualPage,
                                  title,
                                  message.arg( brandingString( Selvane::Branding::ShortProductName ), espMountPoint ),
                                  QMessageBox::Ok,
                                  QMessageBox::NoButton );
        }
    }

    Partition* root = m_core->findPartitionByMountPoint( QStringLiteral( "/" ) );
    Partition* boot = m_core->findPartitionByMountPoint( QStringLiteral( "/boot" ) );
    // Warns only when both partitions exist and root alone is LUKS. Without a separate boot
    // partition, or with both encrypted, nothing is shown.
    if ( root && boot && root->fileSystem().type() == FileSystem::Type::Luks
         && boot->fileSystem().type() != FileSystem::Type::Luks )
    {
        QMessageBox::warning(
            m_manualPage,
            tr( "Boot partition not encrypted" ),
            tr( "A separate boot partition was set up together with an encrypted root partition, but the boot "
                "partition is not encrypted.<br/><br/>There are security concerns with this kind of setup, because "
                "important system files are kept on an unencrypted partition.<br/>You may continue if you wish, but "
                "filesystem unlocking will happen later during system startup.<br/>To encrypt the boot partition, "
                "go back and recreate it, selecting <strong>Encrypt</strong> in the partition creation window." ),
            QMessageBox::Ok );
    }
}

// Waits for the scan and for the summaries, then hands out the core's list. The waits serve
// events, so the list is taken only after them.
Selvane::JobList
PartitionViewStep::jobs() const
{
    // The summary's scans read the disks through kpmcore on workers: no job
    // may start changing a disk while one of them still reads it.
    waitServing( m_initFuture );
    waitForSummary();
    return m_core->jobs();
}

// Reads the settings, publishes those that other code looks up in global storage, and starts the
// scan of the disks on a worker. The swap choices and the required storage stay in members, for
// continueLoading() and onActivate().
void
PartitionViewStep::setConfigurationMap( const QVariantMap& map )
{
    auto* gs = globalStorage();
    // Lets the settings be read the same way whether or not there is a global storage.
    auto publish = [ gs ]( const QString& key, const QVariant& value )
    {
        if ( gs )
        {
            gs->insert( key, value );
        }
    };

    QString efiSP = SelvaneUtils::getString( map, QStringLiteral( "efiSystemPartition" ) );
    if ( efiSP.isEmpty() )
    {
        efiSP = QStringLiteral( "/boot/efi" );
    }
    publish( Selvane::GSKeys::efiSystemPartition(), efiSP );

    const QString firmwareType = PartUtils::isEfiSystem() ? QStringLiteral( "efi" ) : QStringLiteral( "bios" );
    cDebug() << "Setting firmwareType to" << firmwareType;
    publish( Selvane::GSKeys::firmwareType(), firmwareType );

    // Published only when configured, so its absence in global storage tells that no size was
    // asked for.
    if ( map.contains( QStringLiteral( "efiSystemPartitionSize" ) ) )
    {
        publish( Selvane::GSKeys::efiSystemPartitionSize(),
                 SelvaneUtils::getString( map, QStringLiteral( "efiSystemPartitionSize" ) ) );
    }

    // Swap: the old pair of booleans, or the list of choices that replaced them.
    const QString ensureKey = QStringLiteral( "ensureSuspendToDisk" );
    const QString neverKey = QStringLiteral( "neverCreateSwap" );
    const QString choicesKey = QStringLiteral( "userSwapChoices" );
    if ( map.contains( choicesKey ) && ( map.contains( ensureKey ) || map.contains( neverKey ) ) )
    {
        cError() << "Partition-module configuration mixes old- and new-style swap settings.";
    }
    if ( map.contains( ensureKey ) )
    {
        cWarning() << "Partition-module setting *ensureSuspendToDisk* is deprecated.";
    }
    // The defaults of the old pair are true and false, so a configuration without any swap setting
    // ends with SwapSuspend as its only choice.
    bool ensureSuspendToDisk = SelvaneUtils::getBool( map, ensureKey, true );
    if ( map.contains( neverKey ) )
    {
        cWarning() << "Partition-module setting *neverCreateSwap* is deprecated.";
    }
    bool neverCreateSwap = SelvaneUtils::getBool( map, neverKey, false );

    QSet< SwapChoice > choices;
    // When the list is present it wins: the old booleans are worked out anew from it, and their
    // configured values are dropped.
    if ( map.contains( choicesKey ) )
    {
        const QStringList names = map.value( choicesKey ).toStringList();
        for ( const auto& name : names )
        {
            bool ok = false;
            const SwapChoice c = PartitionActions::Choices::nameToChoice( name, ok );
            // An unknown name is skipped without ending the loop. If no valid name is left, the
            // choice falls back to SwapSuspend below.
            if ( ok )
            {
                choices.insert( c );
            }
        }
        if ( choices.isEmpty() )
        {
            cWarning() << "Partition-module configuration for *userSwapChoices* is empty:" << names;
            choices.insert( PartitionActions::Choices::SwapSuspend );
        }
        ensureSuspendToDisk = choices.contains( PartitionActions::Choices::SwapSuspend );
        // True only when SwapNone is the sole choice. With SwapNone and SwapSmall, the user may
        // still pick a swap, so both booleans become false.
        neverCreateSwap = choices.count() == 1 && choices.contains( PartitionActions::Choices::SwapNone );
    }
    else if ( neverCreateSwap )
    {
        choices.insert( PartitionActions::Choices::SwapNone );
    }
    else if ( ensureSuspendToDisk )
    {
        choices.insert( PartitionActions::Choices::SwapSuspend );
    }
    else
    {
        choices.insert( PartitionActions::Choices::SwapSmall );
    }
    for ( const auto unsupported : { PartitionActions::Choices::SwapFile, PartitionActions::Choices::SwapReuse } )
    {
        if ( choices.contains( unsupported ) )
        {
            cWarning() << "Partition-module does not support *userSwapChoices* setting"
                       << PartitionActions::Choices::choiceToName( unsupported );
            choices.remove( unsupported );
        }
    }
    m_swapChoices = choices;

    // The default of -1.0 marks the setting as missing; onActivate() then publishes nothing.
    m_requiredStorageGiB = SelvaneUtils::getDouble( map, QStringLiteral( "requiredStorage" ), -1.0 );

    // Published under the old keys with the values worked out above, so readers of these keys also
    // get an answer when only the list was configured.
    publish( ensureKey, ensureSuspendToDisk );
    publish( neverKey, neverCreateSwap );
    publish( QStringLiteral( "drawNestedPartitions" ),
             SelvaneUtils::getBool( map, QStringLiteral( "drawNestedPartitions" ), false ) );
    publish( QStringLiteral( "alwaysShowPartitionLabels" ),
             SelvaneUtils::getBool( map, QStringLiteral( "alwaysShowPartitionLabels" ), true ) );
    publish( QStringLiteral( "enableLuksAutomatedPartitioning" ),
             SelvaneUtils::getBool( map, QStringLiteral( "enableLuksAutomatedPartitioning" ), true ) );
    publish( QStringLiteral( "allowManualPartitioning" ),
             SelvaneUtils::getBool( map, QStringLiteral( "allowManualPartitioning" ), true ) );

    const QString fsName = SelvaneUtils::getString( map, QStringLiteral( "defaultFileSystemType" ) );
    if ( fsName.isEmpty() )
    {
        cWarning() << "Partition-module setting *defaultFileSystemType* is missing, will use ext4";
    }
    FileSystem::Type fsType = FileSystem::Type::Unknown;
    QString canonical = PartUtils::findFS( fsName, &fsType );
    // Three outcomes: a name that findFS() returns unchanged is used as it is; one that it changes
    // but knows the type of is replaced by the returned name, with a warning; one of unknown type
    // is replaced by ext4.
    if ( canonical == fsName )
    {
        cDebug() << "Partition-module setting *defaultFileSystemType*" << canonical;
    }
    else if ( fsType != FileSystem::Type::Unknown )
    {
        cWarning() << "Partition-module setting *defaultFileSystemType* changed" << canonical;
    }
    else
    {
        cWarning() << "Partition-module setting *defaultFileSystemType* is bad (" << fsName << ") using ext4.";
        canonical = QStringLiteral( "ext4" );
    }
    publish( QStringLiteral( "defaultFileSystemType" ), canonical );

    // The scan is started once: while its watcher or the choice page exists, a further
    // configuration does not start another one.
    if ( !m_initWatcher && !m_choicePage )
    {
        m_initWatcher = new QFutureWatcher< void >();
        connect( m_initWatcher,
                 &QFutureWatcher< void >::finished,
                 this,
                 [ this ]
                 {
                     // After a scan given up at quitting time the pages are not built; only the
                     // watcher is cleaned up.
                     if ( !m_core->isAbandoned() )
                     {
                         continueLoading();
                     }
                     // Deleted later, since this code runs inside the watcher's own signal.
                     m_initWatcher->deleteLater();
                     m_initWatcher = nullptr;
                 } );
        m_initFuture = QtConcurrent::run( [ this ] { initPartitionCoreModule(); } );
        // Set after the connection, so that a fast scan cannot end unnoticed. m_initFuture is kept
        // apart from the watcher because checkRequirements(), jobs() and the destructor wait on
        // it.
        m_initWatcher->setFuture( m_initFuture );
    }

    if ( map.contains( QStringLiteral( "partitionLayout" ) ) )
    {
        // contains() was checked above, so the list of values has a first entry.
        m_core->initLayout( map.values( QStringLiteral( "partitionLayout" ) ).constFirst().toList() );
    }
    else
    {
        m_core->initLayout();
    }
}

// Runs on a worker thread and must therefore not touch widgets; building the pages is left to
// continueLoading().
void
PartitionViewStep::initPartitionCoreModule()
{
    m_core->init();
}

// Runs on the interface thread after the scan, as the choice page needs a core that has been
// initialised.
void
PartitionViewStep::continueLoading()
{
    m_choicePage = new ChoicePage( m_swapChoices );
    m_choicePage->init( m_core );
    // The choice page is added before the waiting page is taken out, so the stack is not left
    // empty and then shows the choice page.
    m_stack->addWidget( m_choicePage );
    m_stack->removeWidget( m_waitingWidget );
    m_waitingWidget->deleteLater();
    m_waitingWidget = nullptr;

    // Both pages' conditions feed the same signal: the core reports the root mount point for
    // manual partitioning, the choice page its own state.
    connect( m_core, &PartitionCoreModule::hasRootMountPointChanged, this, &PartitionViewStep::nextStatusChanged );
    connect( m_choicePage, &ChoicePage::nextStatusChanged, this, &PartitionViewStep::nextStatusChanged );
    // Sent once by hand, as the choice page may have reached its state before the connections
    // above were made.
    Q_EMIT nextStatusChanged( isNextEnabled() );
    Q_EMIT loaded();
}

Selvane::RequirementsList
PartitionViewStep::checkRequirements()
{
    // Called on a worker of the requirements checker: wait on the future, not the watcher.
    m_initFuture.waitForFinished();
    Selvane::RequirementEntry entry;
    entry.name = QStringLiteral( "partitions" );
    // The texts are functions, so they are translated when they are shown and follow a change of
    // language.
    entry.checkText = [] { return tr( "has at least one disk device available." ); };
    entry.failureText = [] { return tr( "There are no partitons to install on." ); };
    // One row in the device model is enough. The requirement is mandatory, so without a disk it
    // counts as a failure and not just as a warning.
    entry.isSatisfied = m_core->deviceModel()->rowCount() > 0;
    entry.isMandatory = true;
    return { entry };
}
