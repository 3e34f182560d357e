# Fails when a library under src/ includes one above it, or a header includes a page's header. Run as
#   cmake -DSOURCE_DIR=<src> -P check_libraries.cmake
#
# The libraries from the bottom, each with those it builds on directly; it may include what they may.
# The widget package's own layers are check_layers.cmake's; here it is one library.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(libraries
    platform/clock platform/json platform/http platform/channel platform/system platform/navigation platform/cache
    platform/state platform/media platform/qml
    voqa_api provider_client
    assessments_repository prescriptions_repository workout_repository health_score_repository
    voqa_components voqa_module)
set(on_platform/http platform/clock)
set(on_platform/state platform/navigation)
set(on_platform/media platform/system platform/clock)
set(on_platform/qml platform/state platform/media)
set(on_voqa_api platform/json platform/http)
set(on_provider_client platform/json platform/http platform/state)
set(on_assessments_repository voqa_api)
set(on_prescriptions_repository voqa_api)
set(on_workout_repository provider_client)
set(on_health_score_repository provider_client)
set(on_voqa_components platform/cache platform/channel platform/qml assessments_repository
    prescriptions_repository workout_repository health_score_repository)
set(on_voqa_module voqa_components)

# What each may include: itself, what it builds on, and what those may include (listed from the bottom,
# so theirs are known by then).
foreach(library ${libraries})
    set(may_${library} ${library})
    foreach(below ${on_${library}})
        list(APPEND may_${library} ${may_${below}})
    endforeach()
    list(REMOVE_DUPLICATES may_${library})
endforeach()

# The library a path under src/ belongs to: platform/<part> or the top folder.
function(library_of path out)
    string(REGEX MATCH "^platform/[^/]+" library "${path}")
    if(NOT library)
        string(REGEX MATCH "^[^/]+" library "${path}")
    endif()
    set(${out} "${library}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT files)
set(faults)
foreach(file ${files})
    library_of("${file}" library)
    if(NOT library IN_LIST libraries)
        list(APPEND faults "${file}: library ${library} has no place in the layers")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" included "${line}")
        if(NOT EXISTS ${SOURCE_DIR}/${included} OR NOT included MATCHES "/")
            continue() # a system or library header, or one beside the file
        endif()
        library_of("${included}" target)
        if(NOT target IN_LIST may_${library})
            list(APPEND faults "${file} includes ${included}: ${target} is not below ${library}")
        endif()
        # A page is a top: it is opened by route, so only the .cpp of what opens it includes its header.
        if(file MATCHES "\\.h$" AND included MATCHES "_page\\.h$")
            list(APPEND faults "${file} includes the page header ${included}")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "includes against the layers of src/:\n  ${text}")
endif()
