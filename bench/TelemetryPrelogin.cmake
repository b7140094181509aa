# The pre-login path: one upload of 100 records through the transport against a bare libcurl POST of the same bytes
# to the same local gateway (the fake web side), and storing and reading back a 100-record batch file.
find_package(CURL REQUIRED)
ruvadi_add_bench(ruvadi_telemetry_prelogin_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TelemetryPreloginBench.cpp
                 LIBS ruvadi_telemetry ruvadi_plugin_fakegame_web ruvadi_plugin_fakegame CURL::libcurl)
