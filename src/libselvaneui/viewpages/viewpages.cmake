# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# View steps, the view manager and the branding.

target_sources(selvaneui PRIVATE
    viewpages/blankviewstep.cpp
    viewpages/viewstep.cpp
)
