/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_TESTSUPPORT_JOBFIXTURE_H
#define SELVANE_TESTSUPPORT_JOBFIXTURE_H

#include "jobqueue.h"
#include "utils/system.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

namespace SelvaneTest
{

class ChrootFixture;

/** @brief The surroundings of one job run against a chroot target.
 *
 * A fresh job queue whose rootMountPoint is the target, a System that runs
 * commands in the target, and an empty scratch directory on the host. Make
 * one in each test's init() and drop it in cleanup(), so that no run sees
 * what the one before it left in the global storage or on disk; the target
 * itself, slow to build, can live for the whole test case.
 *
 * @code
 * void tst_Foo::initTestCase() { m_target = std::make_unique< ChrootFixture >(); ... }
 * void tst_Foo::init()
 * {
 *     m_run = std::make_unique< SelvaneTest::JobFixture >( *m_target );
 *     QVERIFY( m_run->isValid() );
 * }
 * void tst_Foo::cleanup() { m_run.reset(); }
 * @endcode
 */
class JobFixture
{
public:
    explicit JobFixture( const ChrootFixture& target );

    JobFixture( const JobFixture& ) = delete;
    JobFixture& operator=( const JobFixture& ) = delete;

    /// @brief Whether the scratch directory was made.
    bool isValid() const { return m_dir.isValid(); }

    Selvane::GlobalStorage* globalStorage() const { return m_queue.globalStorage(); }

    /// @brief The host path of the scratch directory.
    QString scratchPath() const { return m_dir.path(); }
    /// @brief The host path of @p name inside the scratch directory.
    QString scratchFile( const QString& name ) const { return m_dir.filePath( name ); }

private:
    // Declared in the order they are made: they go in the reverse one.
    Selvane::JobQueue m_queue;
    SelvaneUtils::System m_system;
    QTemporaryDir m_dir;
};

/** @brief A `chroot` first on PATH that only records that it ran, for the life of the object.
 *
 * For the tests of a refusal to change the running system: should the
 * refusal ever break, the job's commands reach this stand-in, not "/".
 */
class ChrootStandIn
{
public:
    ChrootStandIn();
    ~ChrootStandIn();

    ChrootStandIn( const ChrootStandIn& ) = delete;
    ChrootStandIn& operator=( const ChrootStandIn& ) = delete;

    bool isValid() const { return m_valid; }
    /// @brief Whether anything was run through it.
    bool wasRun() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    bool m_valid = false;
};

/// @brief The map that YAML text @p yaml holds, as a module configuration would give it; empty if it does not parse.
QVariantMap configurationMap( const QByteArray& yaml );

/// @brief The contents of the file at @p path; empty if it cannot be read.
QByteArray readFile( const QString& path );

/// @brief The permission bits (07777) of @p path itself, not of what a link names; -1 if it does not exist.
int modeOf( const QString& path );

}  // namespace SelvaneTest

#endif
