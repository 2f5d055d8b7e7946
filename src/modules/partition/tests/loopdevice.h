/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_TESTS_LOOPDEVICE_H
#define SELVANE_PARTITION_TESTS_LOOPDEVICE_H

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class Device;

/** @brief A loop device over a sparse image file that the test owns.
 *
 * The destructor (or release()) unmounts what is still mounted from it,
 * turns off its swap, removes the device-mapper devices stacked on it,
 * forgets its partitions (partx -d) and detaches it, all by exact device,
 * so a failing test (QVERIFY returns early) leaves nothing behind. The test rig detaches what a crashed test
 * left over.
 */
class LoopDevice
{
public:
    explicit LoopDevice( int sizeMiB );
    ~LoopDevice();
    LoopDevice( const LoopDevice& ) = delete;
    LoopDevice& operator=( const LoopDevice& ) = delete;

    bool isValid() const { return !m_node.isEmpty(); }
    QString node() const { return m_node; }
    /// @brief /dev/loopNpK.
    QString partitionNode( int number ) const;
    QString errorString() const { return m_error; }
    /// @brief Cleans up and detaches now (the destructor does the same).
    void release();

private:
    QTemporaryDir m_dir;
    QString m_node;
    QString m_error;
};

namespace TestRig
{
/// @brief Why disk tests cannot run here (not root, no private bus, no loop devices); empty when they can.
QString skipReason();

/// @brief Loads kpmcore's back-end (sfdisk unless KPMCORE_BACKEND says otherwise).
bool initKpmcore();

/// @brief A fresh kpmcore scan of exactly @p node; the caller owns it.
Device* scan( const QString& node );

/// @brief Runs @p args and gives standard output; @p exitCode gets the status (-1 when it did not run).
QString run( const QStringList& args, int* exitCode = nullptr, const QByteArray& input = QByteArray() );

/// @brief blkid's value of @p tag for @p node, probed on the device itself ("" when none).
QString blkid( const QString& tag, const QString& node );

/// @brief Removes volume group @p name and wipes its physical volumes @p pvs (for a test's cleanup).
void removeVolumeGroup( const QString& name, const QStringList& pvs );

/// @brief Allows jobs to change exactly @p nodes.
void allowDevices( const QStringList& nodes );
}  // namespace TestRig

/// Skips the current test function outside the rig.
#define REQUIRE_TEST_RIG()                            \
    do                                                \
    {                                                 \
        const QString reason = TestRig::skipReason(); \
        if ( !reason.isEmpty() )                      \
        {                                             \
            QSKIP( qPrintable( reason ) );            \
        }                                             \
    } while ( false )

#endif
