/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_SETTINGS_H
#define SELVANE_SETTINGS_H

#include "selvaneexport.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace Selvane
{

/// @brief What a phase of the module sequence does: show pages, or run jobs.
enum class ModuleAction : char
{
    Show,
    Exec
};

/// @brief The module sequence: phases in order, each with its instance names.
using ModuleSequence = QList< QPair< ModuleAction, QStringList > >;

/** @brief A module instance named in the "instances" list of settings.conf.
 *
 * An instance that is not listed is module@module with the configuration file
 * <module>.conf.
 */
class SELVANE_EXPORT InstanceDescription
{
public:
    InstanceDescription() = default;
    InstanceDescription( const QString& module, const QString& id, const QString& configFile );

    QString module() const { return m_module; }
    QString id() const { return m_id; }
    /// @brief "module@id"
    QString key() const { return m_module + QLatin1Char( '@' ) + m_id; }
    /// @brief The configuration file's name: the one the settings give, or "<module>.conf".
    QString configFileName() const
    {
        return m_configFile.isEmpty() ? m_module + QStringLiteral( ".conf" ) : m_configFile;
    }
    /// @brief Whether the settings name the configuration file ("config"), so that its absence is a mistake.
    bool isConfigFileNamed() const { return !m_configFile.isEmpty(); }
    bool isValid() const { return !m_module.isEmpty() && !m_id.isEmpty(); }

private:
    QString m_module;
    QString m_id;
    QString m_configFile;
};

/** @brief The run's settings, read once from settings.conf.
 *
 * A bad or missing value is logged with the file and the key and falls back
 * to its default. See the README for the keys.
 */
class SELVANE_EXPORT Settings : public QObject
{
    Q_OBJECT
public:
    Settings( const QString& settingsFilePath, bool debugMode, QObject* parent = nullptr );
    ~Settings() override;

    /// @brief The settings, or nullptr before they are loaded.
    static Settings* instance();

    QString settingsPath() const { return m_path; }
    /// @brief Whether the file was read and parsed.
    bool isValid() const { return m_valid; }

    QStringList modulesSearchPaths() const { return m_modulesSearchPaths; }
    QList< InstanceDescription > customModuleInstances() const { return m_customInstances; }
    ModuleSequence modulesSequence() const { return m_modulesSequence; }
    QString brandingComponentName() const { return m_brandingComponentName; }

    bool debugMode() const { return m_debug; }
    bool doChroot() const { return m_doChroot; }
    bool isSetupMode() const { return m_setupMode; }
    bool showPromptBeforeExecution() const { return m_promptInstall; }
    bool disableCancel() const { return m_disableCancel; }
    bool disableCancelDuringExec() const { return m_disableCancelDuringExec; }

private:
    void read( const QVariantMap& config );
    bool readBool( const QVariantMap& config, const QString& key, bool d ) const;

    static Settings* s_instance;

    QString m_path;
    bool m_valid = false;
    bool m_debug = false;

    QStringList m_modulesSearchPaths;
    QList< InstanceDescription > m_customInstances;
    ModuleSequence m_modulesSequence;
    QString m_brandingComponentName;

    bool m_doChroot = true;
    bool m_setupMode = false;
    bool m_promptInstall = false;
    bool m_disableCancel = false;
    bool m_disableCancelDuringExec = false;
};

}  // namespace Selvane

#endif
