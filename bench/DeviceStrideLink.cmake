# Tracker flow
# The in-process breadcrumb sessions: 100 sessions ticked for 3,600 seconds, each send answered 10 ticks after it
# went (uploads per completed period, time per session tick).
ruvadi_add_bench(ruvadi_device_stridelink_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/DeviceStrideLinkBench.cpp
                 LIBS ruvadi_device_stridelink ruvadi_engine)
# The switch-on flow for fitness and awareness over the stand-in tracker library, from Enable to its outcome (the
# frames it took); it runs the switch-on tests' fixture, so it links GoogleTest.
find_package(GTest REQUIRED)
ruvadi_add_bench(ruvadi_device_stridelink_flow_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/DeviceStrideLinkFlowBench.cpp
                 LIBS ruvadi_device_stridelink ruvadi_engine GTest::gtest)
add_dependencies(ruvadi_device_stridelink_flow_bench stridelink CorvaneLabsPlugin)
target_compile_definitions(ruvadi_device_stridelink_flow_bench PRIVATE
                           RUVADI_STRIDELINK_LIBRARY="$<TARGET_FILE:stridelink>"
                           RUVADI_STRIDELINK_FOLDER="$<TARGET_FILE_DIR:stridelink>")
