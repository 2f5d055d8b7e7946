/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_CHOICEPAGE_H
#define SELVANE_PARTITION_GUI_CHOICEPAGE_H

#include "core/partitionactions.h"

#include <QMap>
#include <QSet>
#include <QWidget>

#include <memory>

class BootInfoWidget;
class Device;
class DeviceInfoWidget;
class EncryptWidget;
class Partition;
class PartitionBarsView;
class PartitionCoreModule;
class PartitionLabelsView;
class PartitionModel;
class PartitionSplitterWidget;
class PrettyRadioButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class ReplaceWidget;
class Ui_ChoicePage;

/** @brief The first page of the disk step: alongside, erase, replace or manual.
 *
 * The user picks a disk and one of the choices the disk allows. Erase is
 * previewed at once in the partition core (the "After" bars); alongside
 * lets the user pick a partition to shrink and drag the split; replace
 * shows the replace widget. Alongside and replace are queued when the
 * page is left. Every new choice first drops what an earlier one queued.
 */
class ChoicePage : public QWidget
{
    Q_OBJECT
public:
    enum InstallChoice
    {
        NoChoice = 0,
        Alongside = 1,
        Erase = 2,
        Replace = 3,
        Manual = 4
    };
    Q_ENUM( InstallChoice )

    explicit ChoicePage( const QSet< PartitionActions::Choices::SwapChoice >& swapChoices, QWidget* parent = nullptr );
    ~ChoicePage() override;

    void init( PartitionCoreModule* core );

    InstallChoice currentChoice() const { return m_choice; }
    bool isNextEnabled() const { return m_nextEnabled; }

    int lastSelectedDeviceIndex() const { return m_lastSelectedDeviceIndex; }
    void setLastSelectedDeviceIndex( int index );

    /// @brief Queues what alongside and replace need; the others were queued when chosen.
    void onLeave();
    /// @brief Drops what an earlier choice queued and previews @p choice.
    void applyActionChoice( InstallChoice choice );

    /// @brief Selects @p choice as the user would (nothing when it is not offered for this disk).
    void setChoice( InstallChoice choice );
    /// @brief Whether the button of @p choice is offered for the selected disk.
    bool isChoiceOffered( InstallChoice choice ) const;

    PartitionActions::Choices::SwapChoice swapChoice() const { return m_swapChoice; }
    void setSwapChoice( PartitionActions::Choices::SwapChoice choice );

    /// @brief Picks the partition that alongside shrinks; false when it cannot be shrunk.
    bool selectAlongsidePartition( const QString& path, qint64 preferredSize = 0 );

    QComboBox* deviceSelector() const;
    ReplaceWidget* replaceWidget() const { return m_replaceWidget; }
    EncryptWidget* encryptWidget() const { return m_encryptWidget; }
    PartitionSplitterWidget* splitter() const { return m_splitter; }
    Device* selectedDevice() const;

Q_SIGNALS:
    void nextStatusChanged( bool enabled );

private:
    void onDeviceChanged( int row );
    void setupActions();
    void updateDeviceStatePreview();
    void updateMessage();
    /// Shows what the automatic layout cannot do as configured.
    void updateNotices();
    void revertIfApplied();
    void setNextEnabled( bool enabled );
    void updateNextEnabled();
    void retranslate();
    void applyAlongside();
    void applyReplace();
    void setBootLoaderPath();
    /// The confirmed passphrase; empty without encryption.
    QString passphrase() const;
    bool encryptionReady() const;
    /// The disk as it is now on the device, copied while the core was clean.
    PartitionModel* snapshotModel( Device* device );
    void takeSnapshots();

    std::unique_ptr< Ui_ChoicePage > m_ui;
    PartitionCoreModule* m_core = nullptr;
    QSet< PartitionActions::Choices::SwapChoice > m_swapChoices;
    PartitionActions::Choices::SwapChoice m_swapChoice;

    DeviceInfoWidget* m_deviceInfoWidget;
    BootInfoWidget* m_bootInfoWidget;
    QButtonGroup* m_group;
    PrettyRadioButton* m_alongsideButton;
    PrettyRadioButton* m_eraseButton;
    PrettyRadioButton* m_replaceButton;
    PrettyRadioButton* m_manualButton;
    QComboBox* m_swapCombo = nullptr;
    QLabel* m_noticeLabel;
    EncryptWidget* m_encryptWidget;

    PartitionBarsView* m_beforeBars;
    PartitionLabelsView* m_beforeLabels;
    PartitionBarsView* m_afterBars;
    PartitionLabelsView* m_afterLabels;
    PartitionSplitterWidget* m_splitter;
    ReplaceWidget* m_replaceWidget = nullptr;

    InstallChoice m_choice = NoChoice;
    bool m_nextEnabled = false;
    int m_lastSelectedDeviceIndex = -1;
    Device* m_appliedDevice = nullptr;  ///< the disk whose queued changes the current choice made
    QString m_splitPath;
    /// The last alongside plan (disk, partition, size kept), offered again on coming back.
    QString m_keptSplitDevice;
    QString m_keptSplitPath;
    qint64 m_keptSplitSize = 0;
    double m_requiredStorageGiB = -1.0;
    bool m_reverting = false;
    /// A change of the disk selector came while another page was showing.
    bool m_deviceChangeMissed = false;
    QString m_appliedPassphrase;  ///< what the queued erase encrypts with

    struct Snapshot;
    QMap< QString, std::shared_ptr< Snapshot > > m_snapshots;
};

#endif
