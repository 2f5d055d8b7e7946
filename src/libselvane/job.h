/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_JOB_H
#define SELVANE_JOB_H

#include "jobresult.h"
#include "selvaneexport.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

namespace Selvane
{

/** @brief One unit of installation work, run by the job queue on its worker thread.
 *
 * Subclasses implement prettyName() and exec(); exec() runs synchronously and
 * may emit progress() with the fraction done.
 */
class SELVANE_EXPORT Job : public QObject
{
    Q_OBJECT
public:
    explicit Job( QObject* parent = nullptr );
    ~Job() override;

    virtual QString prettyName() const = 0;
    virtual QString prettyDescription() const;
    virtual QString prettyStatusMessage() const;
    virtual JobResult exec() = 0;

    bool isEmergency() const { return m_emergency; }
    void setEmergency( bool e ) { m_emergency = e; }

Q_SIGNALS:
    /// @brief The fraction of this job done, from 0 to 1.
    void progress( qreal percent );

private:
    bool m_emergency = false;
};

using job_ptr = QSharedPointer< Job >;
using JobList = QList< job_ptr >;

}  // namespace Selvane

#endif
