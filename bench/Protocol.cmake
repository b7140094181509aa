# The wire benchmark compares our runtime with Google's on two corpora: seeded template-like messages of the test
# schema, and the fake backend's template and inventory fixtures. Google's messages of both come from one protoc run
# over the test schema and every file the two fixture schemas import (listed by protoc at configure time), in a
# library of the benchmark's own, so no schema is compiled twice into one program.
find_package(Protobuf REQUIRED)
set(bench_proto_root ${PROJECT_SOURCE_DIR}/protocol)
set(bench_google_out ${PROJECT_BINARY_DIR}/bench/generated_google)
set(bench_google_roots tests/TemplateSample.proto gmt/GameMasterTemplate.proto gamerpc/PlayerRpc.proto)
# protoc lists one file's imports at a time.
set(bench_google_all)
foreach(root IN LISTS bench_google_roots)
    set(deps ${PROJECT_BINARY_DIR}/bench/google_schemas.d)
    execute_process(
        COMMAND ${Protobuf_PROTOC_EXECUTABLE} --dependency_out=${deps} --descriptor_set_out=${deps}.pb
                -I${bench_proto_root} -I${Protobuf_INCLUDE_DIRS} ${root}
        WORKING_DIRECTORY ${bench_proto_root}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "protoc could not list the imports of ${root}")
    endif()
    file(READ ${deps} text)
    string(REGEX MATCHALL "[^ \t\r\n\\:]+\\.proto" found "${text}")
    list(APPEND bench_google_all ${found})
endforeach()
set(bench_google_files)
set(bench_google_sources)
foreach(path IN LISTS bench_google_all)
    file(RELATIVE_PATH file ${bench_proto_root} ${path})
    # Files outside protocol/ are Google's own (descriptor.proto), already in libprotobuf.
    if(file MATCHES "^\\.\\." OR file IN_LIST bench_google_files)
        continue()
    endif()
    list(APPEND bench_google_files ${file})
    string(REGEX REPLACE "\\.proto$" "" stem ${file})
    list(APPEND bench_google_sources ${bench_google_out}/${stem}.pb.cc)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${bench_proto_root}/gmt/GameMasterTemplate.proto
             ${bench_proto_root}/gamerpc/PlayerRpc.proto)
list(TRANSFORM bench_google_files PREPEND ${bench_proto_root}/ OUTPUT_VARIABLE bench_google_paths)
add_custom_command(
    OUTPUT ${bench_google_sources}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bench_google_out}
    COMMAND $<TARGET_FILE:protobuf::protoc> --cpp_out=${bench_google_out} -I${bench_proto_root}
            -I${Protobuf_INCLUDE_DIRS} ${bench_google_files}
    WORKING_DIRECTORY ${bench_proto_root}
    DEPENDS ${bench_google_paths}
    COMMENT "Generating Google's messages of the benchmark's schemas"
    VERBATIM)
add_library(ruvadi_bench_google_messages ${bench_google_sources})
target_include_directories(ruvadi_bench_google_messages SYSTEM PUBLIC ${bench_google_out})
target_link_libraries(ruvadi_bench_google_messages PUBLIC protobuf::libprotobuf)
set_source_files_properties(${bench_google_sources} PROPERTIES COMPILE_OPTIONS "-w")

ruvadi_add_bench(ProtocolBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtocolBench.cpp
                 LIBS ruvadi_protocol ruvadi_protocol_testschema ruvadi_bench_google_messages)
add_dependencies(ProtocolBench ruvadi_plugin_fakegame_data)
target_compile_definitions(ProtocolBench PRIVATE
    RUVADI_FAKEGAME_DATA_DIR="${PROJECT_BINARY_DIR}/plugin/fakegame/data")
