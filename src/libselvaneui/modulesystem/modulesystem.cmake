# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Module base, plug-in factory, requirements and their checker.

target_sources(selvaneui PRIVATE
    modulesystem/module.cpp
    modulesystem/pluginfactory.cpp
    modulesystem/requirement.cpp
    modulesystem/requirementschecker.cpp
)
target_link_libraries(selvaneui PRIVATE Qt5::Concurrent)

# A real plug-in, built the way module plug-ins are, for the factory test.
add_library(selvaneui_testplugin MODULE tests/testplugin/testpluginstep.cpp)
target_link_libraries(selvaneui_testplugin PRIVATE Selvane::selvaneui)
set_property(TARGET selvaneui_testplugin APPEND PROPERTY
    AUTOMOC_MACRO_NAMES SELVANE_PLUGIN_FACTORY_DECLARATION)
set_target_properties(selvaneui_testplugin PROPERTIES PREFIX "")

selvane_add_test(tst_pluginfactory
    SOURCES tests/tst_pluginfactory.cpp
    LIBRARIES Selvane::selvaneui
    DEFINITIONS SELVANE_TEST_PLUGIN="$<TARGET_FILE:selvaneui_testplugin>"
    GUI)
add_dependencies(tst_pluginfactory selvaneui_testplugin)

selvane_add_test(tst_requirementschecker
    SOURCES tests/tst_requirementschecker.cpp
    LIBRARIES Selvane::selvaneui)
