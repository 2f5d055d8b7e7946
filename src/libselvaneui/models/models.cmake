# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Item models of the user-interface library.

target_sources(selvaneui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/qjsonmodel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qjsontreeitem.cpp)
