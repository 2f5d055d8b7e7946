# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Helpers that keep each directory's CMakeLists.txt to a handful of lines.

include(CMakeParseArguments)

# selvane_add_test(<name>
#     SOURCES <files...>
#     [LIBRARIES <targets...>]
#     [LABELS <labels...>]          # root, kpmcore, loop, net, gui ...
#     [RESOURCE_LOCK <resources...>]
#     [DEFINITIONS <defs...>]
#     [ENVIRONMENT <VAR=value...>]
#     [TIMEOUT <seconds>]
#     [GUI])                        # links Qt Widgets and runs on the offscreen platform
#
# Builds a Qt Test executable linked to libselvane and registers it with CTest.
function(selvane_add_test name)
    cmake_parse_arguments(ARG "GUI" "TIMEOUT"
        "SOURCES;LIBRARIES;LABELS;RESOURCE_LOCK;DEFINITIONS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test Selvane::selvane ${ARG_LIBRARIES})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE Qt5::Widgets)
    endif()
    target_compile_definitions(${name} PRIVATE
        SELVANE_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        SELVANE_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}"
        ${ARG_DEFINITIONS})
    add_test(NAME ${name} COMMAND ${name})
    set(env "QT_QPA_PLATFORM=offscreen" "QT_QUICK_BACKEND=software" ${ARG_ENVIRONMENT})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    if(ARG_RESOURCE_LOCK)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
    endif()
endfunction()
include(SelvanePlugin)
