# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Small reusable widgets of the user-interface library.

target_sources(selvaneui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/clickablelabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fixedaspectratiolabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/prettyradiobutton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/waitingspinnerwidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/waitingwidget.cpp)
