# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Running commands on the host and in the target, command lists, and the
# plug-in, process and example jobs.

target_sources(selvane PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/belowroot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commandlist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/processresult.cpp
    ${CMAKE_CURRENT_LIST_DIR}/system.cpp
    ${CMAKE_CURRENT_LIST_DIR}/umask.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cppjob.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../failjob.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../goodjob.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../namedjob.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../processjob.cpp
)

set(_process_tests_dir ${CMAKE_CURRENT_LIST_DIR}/../tests)
selvane_add_test(tst_processresult
    SOURCES ${_process_tests_dir}/tst_processresult.cpp)
selvane_add_test(tst_belowroot
    SOURCES ${_process_tests_dir}/tst_belowroot.cpp)
# These run commands through chroot in a temporary target: they need root.
foreach(t system commandlist processjob chrootfixture)
    selvane_add_test(tst_${t}
        SOURCES ${_process_tests_dir}/tst_${t}.cpp
        LIBRARIES selvane_testsupport
        LABELS root
        TIMEOUT 120)
endforeach()
