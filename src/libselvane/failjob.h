/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_FAILJOB_H
#define SELVANE_FAILJOB_H

#include "namedjob.h"
#include "selvaneexport.h"

namespace Selvane
{

/// @brief An example job that always fails, for trying out failure handling.
class SELVANE_EXPORT FailJob : public NamedJob
{
    Q_OBJECT
public:
    using NamedJob::NamedJob;
    ~FailJob() override;

    JobResult exec() override;
};

}  // namespace Selvane

#endif
