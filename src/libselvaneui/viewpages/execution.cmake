# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The execution page, with its QML slideshow.

target_sources(selvaneui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/executionviewstep.cpp
)
target_link_libraries(selvaneui PRIVATE Qt5::Qml Qt5::Quick Qt5::QuickWidgets)
