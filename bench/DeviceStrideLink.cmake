# StrideLink bridge
# The tracker's callback queues (the per-frame drain with nothing queued; four producer threads against the main
# thread) and the fitness record's round trip against Google's runtime on the same bytes (its messages of
# device/FitnessSchema.proto compiled with --cpp_out here; the client never links them).
find_package(Protobuf REQUIRED)
set(stridelink_google_out ${PROJECT_BINARY_DIR}/generated_google_stridelink)
add_custom_command(
    OUTPUT ${stridelink_google_out}/device/FitnessSchema.pb.cc ${stridelink_google_out}/device/FitnessSchema.pb.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stridelink_google_out}
    COMMAND $<TARGET_FILE:protobuf::protoc> --cpp_out=${stridelink_google_out} -I${PROJECT_SOURCE_DIR}/protocol
            device/FitnessSchema.proto
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/protocol
    DEPENDS ${PROJECT_SOURCE_DIR}/protocol/device/FitnessSchema.proto
    COMMENT "Generating Google's messages of device/FitnessSchema.proto"
    VERBATIM)
set_source_files_properties(${stridelink_google_out}/device/FitnessSchema.pb.cc PROPERTIES COMPILE_OPTIONS "-w")
ruvadi_add_bench(ruvadi_device_stridelink_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DeviceStrideLinkBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
            ${stridelink_google_out}/device/FitnessSchema.pb.cc
    LIBS ruvadi_device_stridelink ruvadi_protocol protobuf::libprotobuf)
target_include_directories(ruvadi_device_stridelink_bench SYSTEM PRIVATE ${stridelink_google_out})
