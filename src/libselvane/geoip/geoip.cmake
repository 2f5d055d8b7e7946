# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# GeoIP reply parsers and the handler that asks a GeoIP service.

target_sources(selvane PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/geoipjson.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geoipxml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/handler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/interface.cpp
)

target_link_libraries(selvane PRIVATE Qt5::Network Qt5::Xml Qt5::Concurrent)

if(NOT DEFINED BUILD_TESTING OR BUILD_TESTING)
    set(_geoip_tests_dir ${CMAKE_CURRENT_LIST_DIR}/../tests)
    if(EXISTS ${_geoip_tests_dir}/tst_geoip.cpp)
        selvane_add_test(tst_geoip SOURCES ${_geoip_tests_dir}/tst_geoip.cpp)
    endif()
    if(EXISTS ${_geoip_tests_dir}/tst_handler.cpp)
        selvane_add_test(tst_handler
            SOURCES ${_geoip_tests_dir}/tst_handler.cpp
            LIBRARIES Qt5::Network
            LABELS net
            TIMEOUT 60)
    endif()
endif()
