/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_NAMEDJOB_H
#define SELVANE_NAMEDJOB_H

#include "job.h"
#include "selvaneexport.h"

#include <QString>

namespace Selvane
{

/// @brief An example job with a name; see GoodJob and FailJob.
class SELVANE_EXPORT NamedJob : public Job
{
    Q_OBJECT
public:
    explicit NamedJob( const QString& name, QObject* parent = nullptr );
    ~NamedJob() override;

    /// @brief "Example job (name)"
    QString prettyName() const override;

protected:
    const QString m_name;
};

}  // namespace Selvane

#endif
