# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The module manager and the four module loaders.

target_sources(selvaneui PRIVATE
    modulesystem/cppjobmodule.cpp
    modulesystem/moduleloaders.cpp
    modulesystem/modulemanager.cpp
    modulesystem/processjobmodule.cpp
    modulesystem/pythonjobmodule.cpp
    modulesystem/viewmodule.cpp
)

# Real module plug-ins for the tests, which copy them into temporary module
# directories beside descriptors of their own.
function(selvaneui_add_test_module name)
    add_library(${name} MODULE ${ARGN})
    target_link_libraries(${name} PRIVATE Selvane::selvaneui)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/modules)
    set_property(TARGET ${name} APPEND PROPERTY AUTOMOC_MACRO_NAMES SELVANE_PLUGIN_FACTORY_DECLARATION)
    set_target_properties(${name} PROPERTIES
        PREFIX "lib"
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/testmodules)
endfunction()

selvaneui_add_test_module(selvanetest_view
    tests/modules/testviewstep.cpp tests/modules/linejob.cpp)
selvaneui_add_test_module(selvanetest_job
    tests/modules/testjobfactory.cpp tests/modules/linejob.cpp)
selvaneui_add_test_module(selvanetest_wrongclass
    tests/modules/wrongclassfactory.cpp)

set(selvaneui_test_module_definitions
    TEST_VIEW_PLUGIN="$<TARGET_FILE:selvanetest_view>"
    TEST_JOB_PLUGIN="$<TARGET_FILE:selvanetest_job>"
    TEST_WRONGCLASS_PLUGIN="$<TARGET_FILE:selvanetest_wrongclass>"
    TEST_MODULES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/modules")

foreach(t tst_loaders tst_modulemanager)
    selvane_add_test(${t}
        SOURCES tests/${t}.cpp tests/modules/moduletestfixture.cpp
        LIBRARIES Selvane::selvaneui
        DEFINITIONS ${selvaneui_test_module_definitions}
        GUI)
    target_include_directories(${t} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/modules)
    add_dependencies(${t} selvanetest_view selvanetest_job selvanetest_wrongclass)
endforeach()
