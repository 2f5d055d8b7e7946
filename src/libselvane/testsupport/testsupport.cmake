# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Helpers shared by the tests of every area: a real chroot target with fakes,
# what a job run against it needs around it, links that lead out of a
# target, and an HTTP server that floods its client. Link
# `selvane_testsupport` and include "testsupport/chrootfixture.h",
# "testsupport/jobfixture.h", "testsupport/escapefixture.h" or
# "testsupport/floodserver.h".

add_library(selvane_testsupport STATIC
    ${CMAKE_CURRENT_LIST_DIR}/chrootfixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/jobfixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/escapefixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/floodserver.cpp)
target_include_directories(selvane_testsupport PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(selvane_testsupport PUBLIC Selvane::selvane Qt5::Core Qt5::Network Qt5::Test)
set_target_properties(selvane_testsupport PROPERTIES POSITION_INDEPENDENT_CODE ON)
