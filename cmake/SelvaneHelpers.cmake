# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Helpers that keep each directory's CMakeLists.txt to a handful of lines.

include(CMakeParseArguments)

# Every Qt Test program runs through this script, which turns a run whose
# every case skipped into exit code 77; CTest then reports it as skipped.
set(SELVANE_QTEST_RUNNER "${CMAKE_CURRENT_LIST_DIR}/selvane-run-qtest.sh")

# selvane_add_test_run(<test name>
#     COMMAND <program target> [arguments...]
#     [LABELS <labels...>]
#     [RESOURCE_LOCK <resources...>]
#     [ENVIRONMENT <VAR=value...>]  # added to the offscreen platform settings
#     [TIMEOUT <seconds>])
#
# Registers one CTest run of an existing Qt Test program (a program can have
# several runs, each with its own arguments and environment).
function(selvane_add_test_run name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "COMMAND;LABELS;RESOURCE_LOCK;ENVIRONMENT" ${ARGN})
    list(POP_FRONT ARG_COMMAND program)
    add_test(NAME ${name} COMMAND "${SELVANE_QTEST_RUNNER}" $<TARGET_FILE:${program}> ${ARG_COMMAND})
    set(env "QT_QPA_PLATFORM=offscreen" "QT_QUICK_BACKEND=software" ${ARG_ENVIRONMENT})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT} SKIP_RETURN_CODE 77)
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
    if(ARG_RESOURCE_LOCK)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
    endif()
endfunction()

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
# Builds a Qt Test executable linked to libselvane and registers it with CTest
# (through selvane_add_test_run(), so a program that skips every case shows
# as skipped).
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
    set(run_args)
    foreach(option LABELS RESOURCE_LOCK ENVIRONMENT TIMEOUT)
        if(ARG_${option})
            list(APPEND run_args ${option} ${ARG_${option}})
        endif()
    endforeach()
    selvane_add_test_run(${name} COMMAND ${name} ${run_args})
endfunction()
include(SelvanePlugin)
