/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_FINISHED_TESTS_FINISHEDFIXTURE_H
#define SELVANE_FINISHED_TESTS_FINISHEDFIXTURE_H

#include "branding.h"
#include "settings.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

/** @brief The branding and settings the finished page takes its product name and mode from.
 *
 * Both are written into a temporary directory of the fixture's own, which the
 * test may use for its other files too; they are the global instances for as
 * long as the fixture lives.
 *
 * @code
 * m_fixture = std::make_unique< FinishedFixture >();
 * QVERIFY( m_fixture->isValid() );
 * QVERIFY( m_fixture->useSettings( true ) );  // "The setup of Selvane Linux 2026.1 LTS is complete."
 * @endcode
 */
class FinishedFixture
{
public:
    /// @brief Writes and loads a branding with the product "Selvane Linux 2026.1 LTS".
    FinishedFixture();
    /// @brief The same with another versioned product name.
    explicit FinishedFixture( const QByteArray& versionedName );

    FinishedFixture( const FinishedFixture& ) = delete;
    FinishedFixture& operator=( const FinishedFixture& ) = delete;

    /// @brief Whether the directory was made and the branding loaded.
    bool isValid() const { return bool( m_branding ); }

    /** @brief Replaces the settings by ones in setup mode or in installer mode.
     *
     * The old settings go first, so that the new ones become the instance.
     * Returns false if the settings file could not be written; there are no
     * settings then.
     */
    bool useSettings( bool setupMode );
    /// @brief Drops the settings, as if none had been loaded.
    void dropSettings() { m_settings.reset(); }
    const Selvane::Settings* settings() const { return m_settings.get(); }

    /// @brief The path of @p name in the fixture's directory.
    QString filePath( const QString& name ) const { return m_dir.filePath( name ); }

    /// @brief Writes @p contents to @p path, replacing what was there.
    static bool writeFile( const QString& path, const QByteArray& contents );

private:
    // The files outlive the objects read from them.
    QTemporaryDir m_dir;
    std::unique_ptr< Selvane::Branding > m_branding;
    std::unique_ptr< Selvane::Settings > m_settings;
};

#endif
