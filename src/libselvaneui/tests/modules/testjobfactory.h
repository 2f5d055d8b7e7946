/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef TESTMODULES_TESTJOBFACTORY_H
#define TESTMODULES_TESTJOBFACTORY_H

#include "modulesystem/pluginfactory.h"

/// @brief The test job module: its job is a LineJob.
SELVANE_PLUGIN_FACTORY_DECLARATION( TestJobFactory )

#endif
