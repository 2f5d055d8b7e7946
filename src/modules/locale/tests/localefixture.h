/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_TESTS_LOCALEFIXTURE_H
#define SELVANE_LOCALE_TESTS_LOCALEFIXTURE_H

#include "globalstorage.h"
#include "jobqueue.h"
#include "settings.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

/** @brief A run of the locale page without the machine: job queue, settings and a fake timedatectl.
 *
 * The fake comes first on PATH for the fixture's life and records each
 * call, so that no test can change this machine's time zone.
 */
class LocaleFixture
{
public:
    explicit LocaleFixture( bool doChroot = true, int timedatectlExitCode = 0 );
    ~LocaleFixture();

    bool isValid() const { return m_valid; }
    Selvane::GlobalStorage* globalStorage() const { return m_queue.globalStorage(); }

    /// @brief The argument lists of the fake timedatectl's calls, in order.
    QList< QStringList > timedatectlCalls() const;

    QString filePath( const QString& name ) const { return m_dir.filePath( name ); }
    /// @brief Writes @p contents to @p name in the fixture's directory, making directories.
    bool writeFile( const QString& name, const QByteArray& contents ) const;

private:
    QTemporaryDir m_dir;
    Selvane::JobQueue m_queue;
    std::unique_ptr< Selvane::Settings > m_settings;
    QByteArray m_savedPath;
    bool m_valid = false;
};

/// @brief Whether the loaded time-zone table has the zone @p region/@p zone.
bool findLocation( const QString& region, const QString& zone );

#endif
