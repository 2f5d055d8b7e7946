# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# View steps, the view manager and the branding.

target_sources(selvaneui PRIVATE
    viewpages/blankviewstep.cpp
    viewpages/viewstep.cpp
)

target_sources(selvaneui PRIVATE
    branding.cpp
)
target_link_libraries(selvaneui PRIVATE Qt5::Svg)

selvane_add_test(tst_branding
    SOURCES tests/tst_branding.cpp
    LIBRARIES Selvane::selvaneui Qt5::Qml Qt5::Quick
    GUI)

target_sources(selvaneui PRIVATE
    viewmanager.cpp
)

selvane_add_test(tst_viewmanager
    SOURCES tests/tst_viewmanager.cpp
    LIBRARIES Selvane::selvaneui
    GUI)
