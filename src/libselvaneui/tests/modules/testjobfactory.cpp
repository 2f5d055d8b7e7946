/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "testjobfactory.h"

#include "linejob.h"

SELVANE_PLUGIN_FACTORY_DEFINITION( TestJobFactory, registerPlugin< LineJob >(); )
