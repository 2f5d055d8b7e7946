/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_GOODJOB_H
#define SELVANE_GOODJOB_H

#include "namedjob.h"
#include "selvaneexport.h"

namespace Selvane
{

/// @brief An example job that always succeeds.
class SELVANE_EXPORT GoodJob : public NamedJob
{
    Q_OBJECT
public:
    using NamedJob::NamedJob;
    ~GoodJob() override;

    JobResult exec() override;
};

}  // namespace Selvane

#endif
