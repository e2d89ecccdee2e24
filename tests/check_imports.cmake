# Fails when a source includes a header of a folder it may not use (window/rooms.cmake), when a
# source of window/ lies in no folder of that table, or when a folder of standard C++ includes a
# Qt header. Headers are named by their file name alone ("main_window.h"), so a file name is
# one folder's only. Run as cmake -DSOURCE=<the project's folder> -P check_imports.cmake.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/window/rooms.cmake)

set(folders "")
foreach(row IN LISTS ORVALIN_FOLDERS)
    if(NOT row MATCHES "^([^:]+):(.*)$")
        message(FATAL_ERROR "window/rooms.cmake: '${row}' is not folder:what it uses")
    endif()
    list(APPEND folders ${CMAKE_MATCH_1})
    string(REPLACE "," ";" uses_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

# Where each header lives.
set(faults "")
foreach(folder IN LISTS folders)
    file(GLOB headers RELATIVE ${SOURCE}/${folder} ${SOURCE}/${folder}/*.h)
    foreach(header IN LISTS headers)
        if(DEFINED home_${header})
            string(APPEND faults "  ${header} stands in both ${home_${header}} and ${folder}\n")
        endif()
        set(home_${header} ${folder})
    endforeach()
endforeach()

# What each folder may use: what it names, and what those name, to the bottom.
foreach(folder IN LISTS folders)
    set(reach ${uses_${folder}})
    set(seen "")
    while(reach)
        list(POP_FRONT reach next)
        if(NOT next IN_LIST seen)
            list(APPEND seen ${next})
            list(APPEND reach ${uses_${next}})
        endif()
    endwhile()
    set(allowed_${folder} ${folder} ${seen})
endforeach()

foreach(folder IN LISTS folders)
    file(GLOB sources ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH shown ${SOURCE} ${source})
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
            if(line MATCHES "include[ \t]*\"([^\"]+)\"")
                get_filename_component(header ${CMAKE_MATCH_1} NAME)
                if(DEFINED home_${header} AND NOT home_${header} IN_LIST allowed_${folder})
                    string(APPEND faults
                        "  ${shown} includes ${header} of ${home_${header}}, which ${folder} may not use\n")
                endif()
            elseif(folder IN_LIST ORVALIN_PLAIN_CXX AND line MATCHES "include[ \t]*<(Q[^>]*)>")
                string(APPEND faults
                    "  ${shown} includes <${CMAKE_MATCH_1}>, but ${folder} is standard C++ only\n")
            endif()
        endforeach()
    endforeach()
endforeach()

# Every source of the window lies in a folder of the table.
file(GLOB_RECURSE window_sources RELATIVE ${SOURCE} ${SOURCE}/window/*.h ${SOURCE}/window/*.cpp)
foreach(source IN LISTS window_sources)
    get_filename_component(folder ${source} DIRECTORY)
    if(NOT folder IN_LIST folders)
        string(APPEND faults "  ${source} lies in ${folder}, which window/rooms.cmake does not name\n")
    endif()
endforeach()

if(faults)
    message(FATAL_ERROR "imports against window/rooms.cmake:\n${faults}")
endif()
list(LENGTH folders count)
message(STATUS "every include of ${count} folders goes where window/rooms.cmake allows")
