# The fake backend stands for the servers, so it knows nothing of the client's game code (cmake -P, from
# plugin/fakegame/tests/CMakeLists.txt): outside the tests, no file of plugin/ includes a header of the client's
# game folders; what the servers share with the client comes from the wire schema (protocol/) or their own tables.
#   -DROOT=<source root>
cmake_minimum_required(VERSION 3.25)

set(game_folders app boot combat login state telemetry)
list(JOIN game_folders "|" alternatives)
set(offenders)
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/plugin/*.h ${ROOT}/plugin/*.cpp)
foreach(source IN LISTS sources)
    if(source MATCHES "(^|/)tests/")
        continue()
    endif()
    file(STRINGS ${ROOT}/${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${alternatives})/")
    foreach(hit IN LISTS hits)
        string(STRIP "${hit}" hit)
        list(APPEND offenders "${source}: ${hit}")
    endforeach()
endforeach()
if(offenders)
    list(JOIN offenders "\n  " named)
    message(FATAL_ERROR "the fake backend includes the client's game code:\n  ${named}")
endif()
message(STATUS "the fake backend includes none of the client's game folders")
