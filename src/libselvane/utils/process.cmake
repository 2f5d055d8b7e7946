# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Running commands on the host and in the target, and command lists (the
# jobs built on them are in the library's folder).

target_sources(selvane PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/belowroot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commandlist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/processresult.cpp
    ${CMAKE_CURRENT_LIST_DIR}/system.cpp
    ${CMAKE_CURRENT_LIST_DIR}/umask.cpp
)
