/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_CPPJOB_H
#define SELVANE_CPPJOB_H

#include "job.h"
#include "selvaneexport.h"

#include <QString>
#include <QVariantMap>

namespace Selvane
{

/** @brief Base of the job that a job-module plug-in provides.
 *
 * The loader creates the job through the plug-in's factory, sets the module
 * instance key, then hands it the instance's configuration:
 * @code
 * class HostnameJob : public Selvane::CppJob
 * {
 *     void setConfigurationMap( const QVariantMap& map ) override
 *     {
 *         if ( !map.contains( "location" ) )
 *         {
 *             cWarning() << moduleInstanceKey() << "has no location";
 *         }
 *     }
 * };
 * @endcode
 */
class SELVANE_EXPORT CppJob : public Job
{
    Q_OBJECT
public:
    explicit CppJob( QObject* parent = nullptr );
    ~CppJob() override;

    void setModuleInstanceKey( const QString& instanceKey );
    /// @brief "module@id" of the module instance; empty until the loader sets it.
    QString moduleInstanceKey() const { return m_instanceKey; }

    /// @brief Receives the instance's configuration; the base accepts any map and ignores it.
    virtual void setConfigurationMap( const QVariantMap& configurationMap );

protected:
    QString m_instanceKey;
};

}  // namespace Selvane

#endif
