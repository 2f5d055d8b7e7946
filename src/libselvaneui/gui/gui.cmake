# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Images, fonts and layout helpers of the user-interface library.

target_sources(selvaneui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/guihelpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/imageregistry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/images.cpp
    ${CMAKE_CURRENT_LIST_DIR}/images/selvaneui-images.qrc)

# The built-in marks live in the resources as gzip-compressed drawings.
set(_selvaneui_gz_dir ${CMAKE_CURRENT_BINARY_DIR}/gui/images)
set(_selvaneui_gz_entries "")
foreach(_image yes no information fail)
    set(_svg ${CMAKE_CURRENT_LIST_DIR}/images/${_image}.svg)
    set(_svgz ${_selvaneui_gz_dir}/${_image}.svgz)
    add_custom_command(OUTPUT ${_svgz}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_selvaneui_gz_dir}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${_svg} -DOUTPUT=${_svgz}
                -P ${CMAKE_CURRENT_LIST_DIR}/images/gzip.cmake
        DEPENDS ${_svg} ${CMAKE_CURRENT_LIST_DIR}/images/gzip.cmake
        COMMENT "Compressing ${_image}.svg"
        VERBATIM)
    string(APPEND _selvaneui_gz_entries "        <file>${_image}.svgz</file>\n")
endforeach()
file(CONFIGURE OUTPUT ${_selvaneui_gz_dir}/selvaneui-images-gz.qrc
    CONTENT "<RCC>\n    <qresource prefix=\"/data/images\">\n${_selvaneui_gz_entries}    </qresource>\n</RCC>\n"
    @ONLY)
# qt5_add_resources (not AUTORCC) because it makes the compiled resource depend
# on the generated files.
qt5_add_resources(_selvaneui_gz_sources ${_selvaneui_gz_dir}/selvaneui-images-gz.qrc)
target_sources(selvaneui PRIVATE ${_selvaneui_gz_sources})
