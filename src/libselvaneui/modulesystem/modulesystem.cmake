# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Module base, plug-in factory, requirements and their checker.

target_sources(selvaneui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/module.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pluginfactory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/requirement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/requirementschecker.cpp
)
target_link_libraries(selvaneui PRIVATE Qt5::Concurrent)
