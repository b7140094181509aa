# The fake backend has one door in the client (cmake -P, from app/tests/CMakeLists.txt): outside the tests, exactly
# one file of the client's folders includes a header of plugin/, and it is the file named DOOR.
#   -DROOT=<source root> -DDOOR=<the one file, relative to ROOT>
cmake_minimum_required(VERSION 3.25)

set(folders app standin roads samples core platform state combat boot login telemetry engine)
set(including)
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        if(source MATCHES "(^|/)tests/")
            continue()
        endif()
        file(STRINGS ${ROOT}/${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"plugin/")
        if(hits)
            list(APPEND including ${source})
        endif()
    endforeach()
endforeach()
list(JOIN including ", " named)
if(NOT including STREQUAL DOOR)
    message(FATAL_ERROR "the fake backend's headers are included by [${named}]; only ${DOOR} may include them")
endif()
message(STATUS "only ${DOOR} includes the fake backend")
