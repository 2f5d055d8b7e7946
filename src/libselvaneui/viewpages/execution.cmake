# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The execution page, with its QML slideshow.

target_sources(selvaneui PRIVATE
    viewpages/executionviewstep.cpp
)
target_link_libraries(selvaneui PRIVATE Qt5::Qml Qt5::Quick Qt5::QuickWidgets)

selvane_add_test(tst_executionviewstep
    SOURCES tests/tst_executionviewstep.cpp tests/modules/moduletestfixture.cpp
    LIBRARIES Selvane::selvaneui Qt5::Qml Qt5::Quick Qt5::QuickWidgets
    DEFINITIONS ${selvaneui_test_module_definitions}
    GUI)
target_include_directories(tst_executionviewstep PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/modules)
add_dependencies(tst_executionviewstep selvanetest_view selvanetest_job)
