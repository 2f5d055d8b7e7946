# SPDX-FileCopyrightText: 2026 Selvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Translations: the translation loader, the retranslator and the
# application's compiled translations, embedded as ":/lang/selvane_<locale>".
# Byte units and named tables are header-only and live here too.

target_sources(selvane PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/retranslator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/translation.cpp
)

set(_selvane_lang_dir ${PROJECT_SOURCE_DIR}/lang)
file(GLOB _selvane_ts_files CONFIGURE_DEPENDS ${_selvane_lang_dir}/selvane_*.ts)
if(_selvane_ts_files)
    # lrelease only: the .ts sources are refreshed on purpose with the
    # selvane-lupdate target, never as a side effect of a build.
    set_source_files_properties(${_selvane_ts_files} PROPERTIES
        OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/lang)
    qt5_add_translation(_selvane_qm_files ${_selvane_ts_files})

    set(_selvane_lang_qrc ${CMAKE_CURRENT_BINARY_DIR}/lang/selvane_lang.qrc)
    set(_qrc "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/lang\">\n")
    foreach(_qm ${_selvane_qm_files})
        get_filename_component(_qm_name ${_qm} NAME)
        string(APPEND _qrc "    <file alias=\"${_qm_name}\">${_qm}</file>\n")
    endforeach()
    string(APPEND _qrc "</qresource>\n</RCC>\n")
    file(GENERATE OUTPUT ${_selvane_lang_qrc} CONTENT "${_qrc}")
    set_source_files_properties(${_selvane_lang_qrc} PROPERTIES GENERATED TRUE)

    # The .qm files must exist before rcc reads the resource file.
    add_custom_target(selvane_translations DEPENDS ${_selvane_qm_files})
    add_dependencies(selvane selvane_translations)
    target_sources(selvane PRIVATE ${_selvane_lang_qrc})

    find_program(SELVANE_LUPDATE NAMES lupdate-qt5 lupdate
        HINTS ${Qt5_DIR}/../../../bin /usr/lib/qt5/bin)
    if(SELVANE_LUPDATE)
        # scripts/check-translations.sh runs lupdate with these arguments too.
        add_custom_target(selvane-lupdate
            COMMAND ${SELVANE_LUPDATE} -no-obsolete -locations none
                ${PROJECT_SOURCE_DIR}/src -ts ${_selvane_ts_files}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            COMMENT "Updating the translation sources from the code"
            VERBATIM)
    endif()
endif()

if(BUILD_TESTING)
    # Fails on a German text that is missing from lang/ or untranslated.
    add_test(NAME translations_complete
        COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-translations.sh)
endif()
