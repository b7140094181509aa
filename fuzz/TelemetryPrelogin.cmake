ruvadi_add_fuzzer(telemetry_prelogin_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/TelemetryPreloginFuzz.cpp
                  LIBS ruvadi_telemetry
                  DECODERS telemetry/PreLoginTelemetryStorage.cpp telemetry/PreLoginTelemetrySettingsDownloader.cpp
                           protocol/telemetry/AnalyticsTelemetryV1Envelope.proto
                           protocol/telemetry/ClientTelemetryPlatform.proto protocol/telemetry/ClientTelemetrySettings.proto)
