# Tracker flow
# The in-process breadcrumb sessions: 100 sessions ticked for 3,600 seconds, each send answered 10 ticks after it
# went (uploads per completed period, time per session tick).
ruvadi_add_bench(ruvadi_device_stridelink_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/DeviceStrideLinkBench.cpp
                 LIBS ruvadi_device_stridelink ruvadi_engine)
