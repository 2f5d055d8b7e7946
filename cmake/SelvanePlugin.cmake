# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# selvane_add_plugin(<module>
#     TYPE viewmodule|job
#     [CLASS <class>]                        # the class its factory makes
#     SOURCES <files...>
#     [UI <files...>]
#     [RESOURCES <files...>]                 # .qrc files
#     [LINK_LIBRARIES <targets...>]          # linked PUBLIC
#     [LINK_PRIVATE_LIBRARIES <targets...>]
#     [NO_CONFIG]                            # the module ships no <module>.conf
#     [TESTS <names...>]                     # tests/<name>.cpp each
#     [TEST_SOURCES <files...>]              # fixtures shared by the module's tests
#     [TEST_LIBRARIES <targets...>]
#     [TEST_LABELS <labels...>]
#     [TEST_RESOURCE_LOCK <resources...>]
#     [TEST_ENVIRONMENT <VAR=value...>]
#     [TEST_TIMEOUT <seconds>])
#
# Builds the Qt plug-in of one module, named selvane_<module>, into
# ${SELVANE_BUILD_MODULE_DIR}/<module>/ so that the installer finds it when it
# runs from the build tree, together with the module's descriptor module.desc
# and its example configuration <module>.conf. Installs the three of them into
# ${SELVANE_MODULE_DIR}/<module>/.
#
# The module's sources are compiled once, into an object library
# selvane_<module>_objects, which both the plug-in and each test link. A test
# sees the module directory on its include path and the built plug-in as
# SELVANE_PLUGIN_FILE; it runs on the offscreen platform. Per-test properties
# beyond the shared ones are set afterwards with set_tests_properties().
#
# The descriptor is the module directory's own module.desc when there is one
# (for keys such as "emergency"); otherwise it is written with the module's
# type, interface "qtplugin", its name and the plug-in's file name as "load".
# See docs/modules.md for the descriptor's keys.
#
#   selvane_add_plugin(welcome
#       TYPE viewmodule
#       SOURCES welcomeviewstep.cpp welcomepage.cpp
#       UI welcomepage.ui
#       RESOURCES welcome.qrc
#       LINK_PRIVATE_LIBRARIES PkgConfig::LIBPARTED
#       TESTS tst_generalrequirements tst_welcomepage)

include(CMakeParseArguments)

function(selvane_add_plugin module)
    cmake_parse_arguments(ARG "NO_CONFIG" "TYPE;CLASS;TEST_TIMEOUT"
        "SOURCES;UI;RESOURCES;LINK_LIBRARIES;LINK_PRIVATE_LIBRARIES;TESTS;TEST_SOURCES;TEST_LIBRARIES;TEST_LABELS;TEST_RESOURCE_LOCK;TEST_ENVIRONMENT"
        ${ARGN})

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
    set(objects selvane_${module}_objects)
    set(build_dir "${SELVANE_BUILD_MODULE_DIR}/${module}")
    set(install_dir "${SELVANE_MODULE_DIR}/${module}")

    # Compiled once for the plug-in and its tests.
    add_library(${objects} OBJECT ${ARG_SOURCES} ${ARG_UI} ${ARG_RESOURCES})
    target_link_libraries(${objects}
        # Job plug-ins need the framework too: their factory is its PluginFactory.
        PUBLIC Selvane::selvane Selvane::selvaneui ${ARG_LINK_LIBRARIES} ${ARG_LINK_PRIVATE_LIBRARIES})
    target_include_directories(${objects} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
    set_property(TARGET ${objects} APPEND PROPERTY AUTOMOC_MACRO_NAMES SELVANE_PLUGIN_FACTORY_DECLARATION)
    set_target_properties(${objects} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        AUTOUIC_SEARCH_PATHS "${CMAKE_CURRENT_SOURCE_DIR}")

    add_library(${target} MODULE $<TARGET_OBJECTS:${objects}>)
    target_link_libraries(${target}
        PUBLIC Selvane::selvane Selvane::selvaneui ${ARG_LINK_LIBRARIES}
        PRIVATE ${ARG_LINK_PRIVATE_LIBRARIES})
    # moc, uic and rcc have run for the objects already.
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${build_dir}"
        AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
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

    # The list of modules, for the one table of factory checks.
    set_property(GLOBAL APPEND PROPERTY SELVANE_PLUGINS ${module})
    set_target_properties(${target} PROPERTIES
        SELVANE_MODULE_TYPE "${ARG_TYPE}"
        SELVANE_MODULE_CLASS "${ARG_CLASS}")

    if(BUILD_TESTING)
        foreach(t ${ARG_TESTS})
            set(extra_args)
            if(ARG_TEST_LABELS)
                list(APPEND extra_args LABELS ${ARG_TEST_LABELS})
            endif()
            if(ARG_TEST_RESOURCE_LOCK)
                list(APPEND extra_args RESOURCE_LOCK ${ARG_TEST_RESOURCE_LOCK})
            endif()
            if(ARG_TEST_ENVIRONMENT)
                list(APPEND extra_args ENVIRONMENT ${ARG_TEST_ENVIRONMENT})
            endif()
            if(ARG_TEST_TIMEOUT)
                list(APPEND extra_args TIMEOUT ${ARG_TEST_TIMEOUT})
            endif()
            selvane_add_test(${t}
                SOURCES tests/${t}.cpp ${ARG_TEST_SOURCES}
                LIBRARIES ${objects} ${ARG_TEST_LIBRARIES}
                DEFINITIONS SELVANE_PLUGIN_FILE="$<TARGET_FILE:${target}>"
                GUI
                ${extra_args})
            add_dependencies(${t} ${target})
        endforeach()
    endif()
endfunction()
