# The test programs that run longest, longest first. `ctest -j` starts the tests of highest COST first, and
# a fresh build tree has no recorded times: these start first there, in this order, so that the run does
# not end waiting on one of them.
set(VOQA_LONG_TESTS workout_session_tests media_tests video_player_tests layout_road_tests)

# voqa_add_test(NAME name SOURCES ... LIBS ... [CASES ...] [SHARDS n]): a GoogleTest executable with the
# shared Qt test main, registered with CTest and run on the offscreen platform.
function(voqa_add_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT;SHARDS" "SOURCES;LIBS;CASES" ${ARGN})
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
    elseif(T_SHARDS)
        # SHARDS: the program's tests dealt out to that many CTest tests NAME.shardN (GoogleTest's own
        # sharding: each test runs in exactly one), that run side by side.
        math(EXPR last "${T_SHARDS} - 1")
        foreach(shard RANGE ${last})
            add_test(NAME ${T_NAME}.shard${shard} COMMAND ${T_NAME})
            list(APPEND names ${T_NAME}.shard${shard})
        endforeach()
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        set(names ${T_NAME})
    endif()
    set_tests_properties(${names} PROPERTIES TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;QT_MEDIA_BACKEND=gstreamer;QT_LOGGING_RULES=qt.multimedia*=false")
    if(T_SHARDS)
        foreach(shard RANGE ${last})
            set_property(TEST ${T_NAME}.shard${shard} APPEND PROPERTY ENVIRONMENT
                "GTEST_TOTAL_SHARDS=${T_SHARDS}" "GTEST_SHARD_INDEX=${shard}")
        endforeach()
    endif()
    list(FIND VOQA_LONG_TESTS ${T_NAME} long)
    if(long GREATER_EQUAL 0)
        math(EXPR cost "1000 - ${long}")
        set_tests_properties(${names} PROPERTIES COST ${cost})
    endif()
endfunction()

# voqa_finish_own_sources(): call once every folder is added. A library, program or test program with
# several C++ sources of ours compiles them, with the C++ the QML compilers write for it, in batches of
# VOQA_BATCH_SIZE files (a unity build: one compiler run reads the shared Qt headers and instantiates the
# shared templates once for the whole batch, where one run a file did it again for each; most of a file's
# compile time goes there). With VOQA_WERROR on, every target holding sources of ours turns warnings into
# errors; a batch carries one set of options, so the whole target does, the code that moc and the QML
# compilers write into it included. Targets the Qt tools make alone (plugins, resources, cache loaders) keep
# their warnings as warnings. -DVOQA_BATCH_SIZE=0 compiles one file a run (quicker rebuilds of one edited
# file, slower clean builds). A batch is one translation unit: the files of a test program give their
# file-local helpers names of their own.
option(VOQA_WERROR "Fail the build on any warning in our own sources (scripts/test turns it on)" OFF)
set(VOQA_BATCH_SIZE 10 CACHE STRING "Sources of ours compiled in one batch (0: one file at a time)")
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
            get_target_property(sources ${target} SOURCES)
            get_target_property(source_dir ${target} SOURCE_DIR)
            set(own 0)
            foreach(source ${sources})
                if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.cpp$")
                    continue()
                endif()
                if(NOT IS_ABSOLUTE "${source}")
                    set(source "${source_dir}/${source}")
                endif()
                cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${source}" NORMALIZE generated)
                if(NOT generated AND EXISTS "${source}")
                    math(EXPR own "${own} + 1")
                endif()
            endforeach()
            if(own EQUAL 0)
                continue()
            endif()
            if(VOQA_WERROR)
                target_compile_options(${target} PRIVATE -Werror)
            endif()
            if(own GREATER 1 AND VOQA_BATCH_SIZE GREATER 1)
                set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VOQA_BATCH_SIZE})
                # GCC takes a batched file for a header and warns of every coroutine frame that keeps a lambda
                # or a type of the file's anonymous namespace, which one file a run never shares; the targets
                # that compile one file a run still check headers for the real case.
                target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
            endif()
        endforeach()
    endwhile()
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
