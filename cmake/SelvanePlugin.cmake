# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# selvane_add_plugin(<module>
#     TYPE viewmodule|job
#     SOURCES <files...>
#     [UI <files...>]
#     [RESOURCES <files...>]                 # .qrc files
#     [LINK_LIBRARIES <targets...>]          # linked PUBLIC
#     [LINK_PRIVATE_LIBRARIES <targets...>]
#     [NO_CONFIG])                           # the module ships no <module>.conf
#
# Builds the Qt plug-in of one module, named selvane_<module>, into
# ${SELVANE_BUILD_MODULE_DIR}/<module>/ so that the installer finds it when it
# runs from the build tree, together with the module's descriptor module.desc
# and its example configuration <module>.conf. Installs the three of them into
# ${SELVANE_MODULE_DIR}/<module>/.
#
# The descriptor is the module directory's own module.desc when there is one
# (for keys such as "emergency"); otherwise it is written with the module's
# type, interface "qtplugin", its name and the plug-in's file name as "load".
# See docs/modules.md for the descriptor's keys.
#
# The plug-in's factory class is declared with SELVANE_PLUGIN_FACTORY_DECLARATION,
# which moc is told about here.
#
#   selvane_add_plugin(welcome
#       TYPE viewmodule
#       SOURCES welcomeviewstep.cpp welcomepage.cpp
#       UI welcomepage.ui
#       RESOURCES welcome.qrc
#       LINK_PRIVATE_LIBRARIES PkgConfig::LIBPARTED)

include(CMakeParseArguments)

function(selvane_add_plugin module)
    cmake_parse_arguments(ARG "NO_CONFIG" "TYPE"
        "SOURCES;UI;RESOURCES;LINK_LIBRARIES;LINK_PRIVATE_LIBRARIES" ${ARGN})

    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "selvane_add_plugin(${module}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(ARG_TYPE STREQUAL "viewmodule")
        set(desc_type "view")
    elseif(ARG_TYPE STREQUAL "job")
        set(desc_type "job")
    else()
        message(FATAL_ERROR "selvane_add_plugin(${module}): TYPE must be viewmodule or job, not \"${ARG_TYPE}\"")
    endif()
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "selvane_add_plugin(${module}): no SOURCES")
    endif()

    set(target selvane_${module})
    set(build_dir "${SELVANE_BUILD_MODULE_DIR}/${module}")
    set(install_dir "${SELVANE_MODULE_DIR}/${module}")

    add_library(${target} MODULE ${ARG_SOURCES} ${ARG_UI} ${ARG_RESOURCES})
    target_link_libraries(${target}
        # Job plug-ins need the framework too: their factory is its PluginFactory.
        PUBLIC Selvane::selvane Selvane::selvaneui ${ARG_LINK_LIBRARIES}
        PRIVATE ${ARG_LINK_PRIVATE_LIBRARIES})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
    set_property(TARGET ${target} APPEND PROPERTY AUTOMOC_MACRO_NAMES SELVANE_PLUGIN_FACTORY_DECLARATION)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${build_dir}"
        AUTOUIC_SEARCH_PATHS "${CMAKE_CURRENT_SOURCE_DIR}")
    install(TARGETS ${target} LIBRARY DESTINATION "${install_dir}")

    set(own_desc "${CMAKE_CURRENT_SOURCE_DIR}/module.desc")
    if(EXISTS "${own_desc}")
        configure_file("${own_desc}" "${build_dir}/module.desc" COPYONLY)
    else()
        file(GENERATE OUTPUT "${build_dir}/module.desc" CONTENT
"# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Written by selvane_add_plugin().
type: \"${desc_type}\"
interface: \"qtplugin\"
name: \"${module}\"
load: \"$<TARGET_FILE_NAME:${target}>\"
")
    endif()
    install(FILES "${build_dir}/module.desc" DESTINATION "${install_dir}")

    if(NOT ARG_NO_CONFIG)
        set(conf "${CMAKE_CURRENT_SOURCE_DIR}/${module}.conf")
        if(NOT EXISTS "${conf}")
            message(FATAL_ERROR "selvane_add_plugin(${module}): ${module}.conf is missing (pass NO_CONFIG for a module without configuration)")
        endif()
        configure_file("${conf}" "${build_dir}/${module}.conf" COPYONLY)
        install(FILES "${conf}" DESTINATION "${install_dir}")
    endif()
endfunction()
