ruvadi_add_fuzzer(telemetry_plexo_list_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/TelemetryPlexoListFuzz.cpp
                  LIBS ruvadi_telemetry
                  DECODERS telemetry/PlexoFileLoader.cpp)
