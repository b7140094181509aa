# ruvadi_add_protos(TARGET <library> FILES <files...> [LIBS <proto libraries...>])
#
# Compiles .proto files with protoc-gen-ruvadi into the static library <library>. FILES are paths relative to
# protocol/, which is the single import root (`import "core/Rpc.proto";`). For core/Rpc.proto the generated
# header is included as "protocol/core/Rpc.msg.h". LIBS are other proto libraries whose files these import.
# One protoc run per file, with protoc's dependency file, so a change to an imported file regenerates its users.
set(RUVADI_PROTO_ROOT ${CMAKE_CURRENT_LIST_DIR})
set(RUVADI_PROTO_GEN_DIR ${PROJECT_BINARY_DIR}/generated)

function(ruvadi_add_protos)
    cmake_parse_arguments(ARG "" "TARGET" "FILES;LIBS" ${ARGN})
    if(NOT ARG_TARGET)
        message(FATAL_ERROR "ruvadi_add_protos: TARGET is required")
    endif()
    set(out_dir ${RUVADI_PROTO_GEN_DIR}/protocol)
    set(sources)
    foreach(file IN LISTS ARG_FILES)
        string(REGEX REPLACE "\\.proto$" "" stem ${file})
        set(header ${out_dir}/${stem}.msg.h)
        set(source ${out_dir}/${stem}.msg.cpp)
        # The generator is built with the tree's sanitizers; libprotobuf keeps its descriptor pools until exit,
        # which LeakSanitizer would report as leaks, so the generator runs without leak detection.
        # protoc names the source first in its dependency file, and ninja reads the file only for the first output:
        # listed the other way round, every build would take the messages for stale and regenerate them all.
        add_custom_command(
            OUTPUT ${source} ${header}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
            COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                    $<TARGET_FILE:protobuf::protoc>
                    --plugin=protoc-gen-ruvadi=$<TARGET_FILE:protoc-gen-ruvadi>
                    --ruvadi_out=include_prefix=protocol/:${out_dir}
                    --dependency_out=${out_dir}/${stem}.msg.d
                    -I${RUVADI_PROTO_ROOT} -I${Protobuf_INCLUDE_DIRS}
                    ${file}
            WORKING_DIRECTORY ${RUVADI_PROTO_ROOT}
            DEPENDS protoc-gen-ruvadi ${RUVADI_PROTO_ROOT}/${file}
            DEPFILE ${out_dir}/${stem}.msg.d
            COMMENT "Generating messages of ${file}"
            VERBATIM)
        list(APPEND sources ${source})
    endforeach()
    add_library(${ARG_TARGET} ${sources})
    # The generated files name their file-local tables after their messages, which are unique in a package, so
    # they compile sixteen to a unit: the headers they share are parsed once per sixteen files, which halves the
    # library's compile time. Hand-written sources added to the library compile alone (protocol/SchemaCode.cmake).
    set_target_properties(${ARG_TARGET} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    target_include_directories(${ARG_TARGET} PUBLIC ${RUVADI_PROTO_GEN_DIR} ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_TARGET} PUBLIC ruvadi_protocol_runtime ${ARG_LIBS})
endfunction()
