# Hand-written code beside the schemas: the group folders' Protos.cmake add their sources to
# RUVADI_PROTOCOL_SOURCES, and protocol/tests/<group>/Tests.cmake add test sources to RUVADI_PROTOCOL_TEST_SOURCES
# (both relative to protocol/). The sources join ruvadi_protocol; the tests make one executable.
if(RUVADI_PROTOCOL_SOURCES)
    find_package(nlohmann_json REQUIRED)
    list(TRANSFORM RUVADI_PROTOCOL_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    target_sources(ruvadi_protocol PRIVATE ${RUVADI_PROTOCOL_SOURCES})
    set_source_files_properties(${RUVADI_PROTOCOL_SOURCES} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_link_libraries(ruvadi_protocol PRIVATE nlohmann_json::nlohmann_json)
endif()

# The shared table tests of tests/WireTest.h run in the schema test executable.
set(RUVADI_PROTOCOL_TEST_SOURCES tests/WireTest.cpp)
file(GLOB RUVADI_PROTOCOL_TEST_LISTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*/Tests.cmake)
foreach(list IN LISTS RUVADI_PROTOCOL_TEST_LISTS)
    include(${list})
endforeach()
if(RUVADI_PROTOCOL_TEST_SOURCES)
    list(TRANSFORM RUVADI_PROTOCOL_TEST_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    ruvadi_add_tests(ruvadi_protocol_schema_tests SOURCES ${RUVADI_PROTOCOL_TEST_SOURCES} LIBS ruvadi_protocol)
endif()
