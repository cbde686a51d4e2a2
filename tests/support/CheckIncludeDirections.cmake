# Checks that includes run one way: no source of the core library includes a header of the UI
# library or a Qt Widgets or Qt PrintSupport header, and the window-free folders (common/,
# settings/, spelling/, plan/, document/, in that order from the ground up) include nothing from
# a folder above their own, from app/ or from the settings dialogs. Run by CTest:
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DSOURCE_LISTS=... -P CheckIncludeDirections.cmake
# SOURCE_LISTS sets core_sources and ui_sources, the libraries' sources as absolute paths.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_LISTS})

# The path from the source folder of a file of ours; empty for generated files (moc, resources).
function(own_path out source)
    set(name)
    cmake_path(IS_PREFIX SOURCE_DIR ${source} NORMALIZE in_sources)
    cmake_path(IS_PREFIX BINARY_DIR ${source} NORMALIZE in_build)
    if(in_sources AND NOT in_build)
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    endif()
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# Project headers are included by their path from the source folder ("app/window/Main.h").
function(relative_headers out)
    set(headers)
    foreach(source IN LISTS ARGN)
        own_path(header ${source})
        if(header MATCHES "\\.h$")
            list(APPEND headers ${header})
        endif()
    endforeach()
    set(${out} ${headers} PARENT_SCOPE)
endfunction()

function(included_files out source)
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    set(files)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" file "${line}")
        list(APPEND files ${file})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

relative_headers(ui_headers ${ui_sources})
set(faults)

# The core library: no UI header, no widget or printing module.
foreach(source IN LISTS core_sources)
    own_path(name ${source})
    if(NOT name)
        continue()
    endif()
    included_files(includes ${source})
    foreach(include IN LISTS includes)
        if(include IN_LIST ui_headers OR include MATCHES "^Qt(Widgets|PrintSupport)/")
            list(APPEND faults "${name} (core) includes ${include}")
        endif()
    endforeach()
endforeach()

# The window-free folders are floors, from the ground up: each includes only its own floor and
# those below it, and nothing from app/ or the settings dialogs.
set(floors common settings spelling plan document)

function(floor_of out path)
    string(REGEX MATCH "^[a-z]+" folder "${path}")
    list(FIND floors "${folder}" floor)
    set(${out} ${floor} PARENT_SCOPE)
endfunction()

set(floor_globs)
foreach(folder IN LISTS floors)
    list(APPEND floor_globs ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
endforeach()
file(GLOB_RECURSE folder_sources RELATIVE ${SOURCE_DIR} ${floor_globs})
foreach(name IN LISTS folder_sources)
    if(name MATCHES "^settings/dialogs/" OR name IN_LIST ui_headers
       OR "${SOURCE_DIR}/${name}" IN_LIST ui_sources)
        continue()
    endif()
    floor_of(own_floor ${name})
    included_files(includes ${SOURCE_DIR}/${name})
    foreach(include IN LISTS includes)
        floor_of(included_floor ${include})
        if(include MATCHES "^(app|settings/dialogs)/")
            list(APPEND faults "${name} includes ${include}")
        elseif(included_floor GREATER own_floor)
            list(APPEND faults "${name} includes ${include}, from a floor above its own")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes that run against the layers:\n  ${text}")
endif()
list(LENGTH core_sources core_count)
message(STATUS "Include directions kept (${core_count} core sources checked)")
