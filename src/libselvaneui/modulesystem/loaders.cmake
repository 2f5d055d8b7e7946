# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The module manager and the four module loaders.

target_sources(selvaneui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cppjobmodule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/moduleloaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/modulemanager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/processjobmodule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pythonjobmodule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewmodule.cpp
)
