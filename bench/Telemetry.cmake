ruvadi_add_bench(ruvadi_telemetry_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TelemetryBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_telemetry)
