# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Partition sizes as configurations write them, the disk allow-list of tests, and the lock of libparted's
# process-wide state.

target_sources(selvane PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/alloweddevices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/libpartedlock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/partitionsize.cpp
)
