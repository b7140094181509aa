ruvadi_add_fuzzer(telemetry_spool_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/TelemetrySpoolFuzz.cpp LIBS ruvadi_telemetry
                  DECODERS telemetry/TelemetryFileManager.cpp
                           protocol/telemetry/ClientTelemetryPlatform.proto)
