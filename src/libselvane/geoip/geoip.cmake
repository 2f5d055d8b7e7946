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
