# The telemetry library's hot paths; the record benchmark runs through our libCorvaneLabsPlugin.so and the fake of the
# telemetry actions.
ruvadi_add_bench(ruvadi_telemetry_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TelemetryBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_telemetry ruvadi_plugin_fakegame ${CMAKE_DL_LIBS})
add_dependencies(ruvadi_telemetry_bench CorvaneLabsPlugin)
