# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The embedded Python interpreter and the libselvane module that job scripts
# import (the Python job itself is pythonjob.cpp in the library's folder).

target_sources(selvane PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/globalstoragepythonwrapper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/interpreter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/module.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pythonjobinterface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/variant.cpp
)
# The interpreter that matches the linked libpython names Python's prefix.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/interpreter.cpp PROPERTIES
    COMPILE_DEFINITIONS SELVANE_PYTHON_EXECUTABLE="${Python3_EXECUTABLE}")
# libboost_python does not link libpython itself.
target_link_libraries(selvane PRIVATE Boost::python311 Python3::Python)
