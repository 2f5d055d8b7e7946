# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# View steps (the view manager and the branding are in the library's folder).

target_sources(selvaneui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/blankviewstep.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewstep.cpp
)
