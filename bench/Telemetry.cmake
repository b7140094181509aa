# The telemetry library's hot paths; the record benchmark runs through our libCorvaneLabsPlugin.so and the fake of the
# telemetry actions.
# The manager's screen-push record against the library's RecordEvent of a prebuilt event.
ruvadi_add_bench(ruvadi_telemetry_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TelemetryBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/TelemetryManagerBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
                 LIBS ruvadi_telemetry ruvadi_telemetry_manager ruvadi_plugin_fakegame ${CMAKE_DL_LIBS})
add_dependencies(ruvadi_telemetry_bench CorvaneLabsPlugin)
