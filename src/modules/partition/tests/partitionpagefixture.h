/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_TESTS_PARTITIONPAGEFIXTURE_H
#define SELVANE_PARTITION_TESTS_PARTITIONPAGEFIXTURE_H

#include "loopdevice.h"

#include "job.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <memory>

class PartitionViewStep;
class QTimer;
class QWidget;

namespace PageFixture
{
/** @brief A disk with a history: an EFI system partition, another Linux, a data partition, free space.
 *
 * GPT on a sparse 6 GiB image: p1 FAT32 ESP of 100 MiB, p2 ext4 of 3.5 GiB
 * ("Other Linux", which fakeOsprober() reports), p3 ext4 of 1 GiB labelled
 * "data", and about 1.4 GiB free at the end.
 */
bool makeRealisticDisk( const LoopDevice& loop );

/// @brief Puts an os-prober that reports @p lines first on PATH until the object goes.
class FakeOsprober
{
public:
    explicit FakeOsprober( const QStringList& lines );
    ~FakeOsprober();

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

/// @brief The step, made through the built plug-in's factory (null when that fails).
PartitionViewStep* loadStep();
/// @brief Configures @p step and waits until its scan has finished and the choice page is there.
bool configureAndWait( PartitionViewStep* step, const QVariantMap& config );

/// @brief Runs @p jobs through the job queue; false (with the message logged) on failure.
bool runThroughQueue( const Selvane::JobList& jobs );

QString sh( const QStringList& args, int* code = nullptr, const QByteArray& input = QByteArray() );
/// @brief blkid's value of @p tag for @p node ("" when none).
using TestRig::blkid;
/// @brief The partition rows of sfdisk -d.
QStringList sfdiskRows( const QString& node );

/// @brief Empties the global storage.
void clearGlobalStorage();

/// @brief Saves @p widget as @p name.png under SELVANE_TEST_SCREENSHOT_DIR, when that is set.
void screenshot( QWidget* widget, const QString& name );

/** @brief While it lives, hands every modal dialog that comes up to @p action.
 *
 * The action must close the dialog. The window titles are noted in order.
 */
class ModalHandler
{
public:
    explicit ModalHandler( std::function< void( QWidget* ) > action );
    ~ModalHandler();
    QStringList titles() const { return m_titles; }

private:
    std::unique_ptr< QTimer > m_timer;
    QStringList m_titles;
};

/// @brief Closes a message box with its Ok button.
void acceptMessageBox( QWidget* modal );
}  // namespace PageFixture

#endif
