# voqa_add_test(NAME name SOURCES ... LIBS ...): a GoogleTest executable with the shared Qt test main,
# registered with CTest and run on the offscreen platform.
function(voqa_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;CASES" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE voqa_test_main ${T_LIBS})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    # CASES: name endings of the GoogleTest tests (a parameter's name), each its own CTest test NAME.case, so
    # that they run side by side.
    set(names)
    if(T_CASES)
        foreach(case ${T_CASES})
            add_test(NAME ${T_NAME}.${case} COMMAND ${T_NAME} --gtest_filter=*${case})
            list(APPEND names ${T_NAME}.${case})
        endforeach()
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        set(names ${T_NAME})
    endif()
    set_tests_properties(${names} PROPERTIES TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;QT_MEDIA_BACKEND=gstreamer;QT_LOGGING_RULES=qt.multimedia*=false")
endfunction()

# voqa_finish_own_sources(): call once every folder is added. With VOQA_WERROR on, every source file of ours
# (not generated) of every target of the project turns warnings into errors; code that moc, rcc and the QML
# compilers generate keeps its warnings as warnings: we cannot mend it. In a target that batches its
# generated sources (voqa_batch_qml_cache), our own sources keep one object each.
option(VOQA_WERROR "Fail the build on any warning in our own sources (scripts/test turns it on)" OFF)
function(voqa_finish_own_sources)
    set(dirs ${PROJECT_SOURCE_DIR})
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND dirs ${subdirs})
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target ${targets})
            get_target_property(type ${target} TYPE)
            if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
                continue()
            endif()
            get_target_property(unity ${target} UNITY_BUILD)
            get_target_property(sources ${target} SOURCES)
            get_target_property(source_dir ${target} SOURCE_DIR)
            foreach(source ${sources})
                if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.cpp$")
                    continue()
                endif()
                if(NOT IS_ABSOLUTE "${source}")
                    set(source "${source_dir}/${source}")
                endif()
                cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${source}" NORMALIZE generated)
                if(generated OR NOT EXISTS "${source}")
                    continue()
                endif()
                if(VOQA_WERROR)
                    set_property(SOURCE "${source}" TARGET_DIRECTORY ${target}
                        APPEND PROPERTY COMPILE_OPTIONS -Werror)
                endif()
                if(unity)
                    set_property(SOURCE "${source}" TARGET_DIRECTORY ${target}
                        PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
                endif()
            endforeach()
        endforeach()
    endwhile()
endfunction()

# voqa_batch_qml_cache(TARGET): the C++ that qmlcachegen writes for each QML file of a module spends nearly
# all of its compile time on the same Qt headers and template instantiations, so the module compiles those
# files in batches of 12 (a unity build; each file keeps its own namespace). A batch takes about a fifth of
# the time of its files one by one. Our own sources are not batched (voqa_finish_own_sources).
function(voqa_batch_qml_cache target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
endfunction()

# voqa_qmllint_effects_overlay(TARGET): Debian's Qt5Compat ships the graphical effects' private QML module
# without its type description (private/plugins.qmltypes), so qmllint reports that one missing file in
# every module whose QML imports the effects. For such a module the tools are pointed at an overlay
# holding that private module as installed, less the line naming the missing file: its QML types stay
# known and its C++ ones stay unknown, as they already are. Every other import is checked as installed;
# with a Qt that ships the file, nothing changes.
function(voqa_qmllint_effects_overlay target)
    _qt_internal_get_main_qt_qml_import_paths(qt_import_paths)
    foreach(import_path ${qt_import_paths})
        set(installed "${import_path}/Qt5Compat/GraphicalEffects/private")
        if(NOT EXISTS "${installed}/qmldir" OR EXISTS "${installed}/plugins.qmltypes")
            continue()
        endif()
        set(overlay "${CMAKE_BINARY_DIR}/qmllint_overlay")
        set(module "${overlay}/Qt5Compat/GraphicalEffects/private")
        file(MAKE_DIRECTORY "${module}")
        file(STRINGS "${installed}/qmldir" lines)
        list(FILTER lines EXCLUDE REGEX "^(typeinfo|prefer) ")
        list(JOIN lines "\n" qmldir)
        file(CONFIGURE OUTPUT "${module}/qmldir" CONTENT "${qmldir}\n" @ONLY)
        file(GLOB qml_files "${installed}/*.qml")
        foreach(qml_file ${qml_files})
            get_filename_component(name "${qml_file}" NAME)
            file(CREATE_LINK "${qml_file}" "${module}/${name}" SYMBOLIC)
        endforeach()
        set_property(TARGET ${target} APPEND PROPERTY QT_QML_IMPORT_PATH "${overlay}")
        return()
    endforeach()
endfunction()
