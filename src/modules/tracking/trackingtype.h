/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_TRACKING_TRACKINGTYPE_H
#define SELVANE_TRACKING_TRACKINGTYPE_H

/// The kinds of tracking; a level includes every kind below it.
enum TrackingType
{
    InstallTracking = 0,
    MachineTracking = 1,
    UserTracking = 2
};

#endif
