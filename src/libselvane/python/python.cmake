# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The embedded Python interpreter, the libselvane module that job scripts
# import, and the Python job.

target_sources(selvane PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/globalstoragepythonwrapper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/interpreter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/module.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pythonjobinterface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/variant.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../pythonjob.cpp
)
# The interpreter that matches the linked libpython names Python's prefix.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/interpreter.cpp PROPERTIES
    COMPILE_DEFINITIONS SELVANE_PYTHON_EXECUTABLE="${Python3_EXECUTABLE}")
# libboost_python does not link libpython itself.
target_link_libraries(selvane PRIVATE Boost::python311 Python3::Python)

get_filename_component(_python_tests_dir ${CMAKE_CURRENT_LIST_DIR}/../tests ABSOLUTE)
foreach(t pythonvariant pythonglobalstorage pythonutils)
    selvane_add_test(tst_${t}
        SOURCES ${_python_tests_dir}/tst_${t}.cpp
        LIBRARIES Boost::python311 Python3::Python)
endforeach()
# Runs job scripts whose commands go through chroot into a temporary target.
selvane_add_test(tst_pythonjob
    SOURCES ${_python_tests_dir}/tst_pythonjob.cpp
    LIBRARIES selvane_testsupport Boost::python311 Python3::Python
    LABELS root
    DEFINITIONS SELVANE_PYTHON_FIXTURES="${_python_tests_dir}/python"
    TIMEOUT 120)
