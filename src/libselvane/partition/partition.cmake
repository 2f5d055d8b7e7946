# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Partition sizes as configurations write them, and the lock of libparted's
# process-wide state.

target_sources(selvane PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/libpartedlock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/partitionsize.cpp
)

if(NOT DEFINED BUILD_TESTING OR BUILD_TESTING)
    set(_partition_tests_dir ${CMAKE_CURRENT_LIST_DIR}/../tests)
    foreach(t partitionsize)
        if(EXISTS ${_partition_tests_dir}/tst_${t}.cpp)
            selvane_add_test(tst_${t} SOURCES ${_partition_tests_dir}/tst_${t}.cpp)
        endif()
    endforeach()
endif()
