# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Locale labels, the model of the built-in translations, country data and
# the removal of diacritics.

target_sources(selvane PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/countrydata.cpp
    ${CMAKE_CURRENT_LIST_DIR}/label.cpp
    ${CMAKE_CURRENT_LIST_DIR}/labelmodel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/removediacritics.cpp
)

if(NOT DEFINED BUILD_TESTING OR BUILD_TESTING)
    set(_locale_tests_dir ${CMAKE_CURRENT_LIST_DIR}/../tests)
    foreach(t labelmodel removediacritics)
        if(EXISTS ${_locale_tests_dir}/tst_${t}.cpp)
            selvane_add_test(tst_${t} SOURCES ${_locale_tests_dir}/tst_${t}.cpp)
        endif()
    endforeach()
endif()
