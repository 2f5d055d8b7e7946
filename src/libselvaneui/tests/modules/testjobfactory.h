/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_TESTS_MODULES_TESTJOBFACTORY_H
#define SELVANEUI_TESTS_MODULES_TESTJOBFACTORY_H

#include "modulesystem/pluginfactory.h"

/// @brief The test job module: its job is a LineJob.
SELVANE_PLUGIN_FACTORY_DECLARATION( TestJobFactory )

#endif
