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
