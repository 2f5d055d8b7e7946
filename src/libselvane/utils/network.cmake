# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Bounds on network replies, shared by every part that fetches something.

target_sources(selvane PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/replylimits.cpp
)

target_link_libraries(selvane PRIVATE Qt5::Network)
