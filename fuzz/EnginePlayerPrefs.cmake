ruvadi_add_fuzzer(engine_player_prefs_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/EnginePlayerPrefsFuzz.cpp
                  LIBS ruvadi_engine
                  DECODERS engine/PlayerPrefs.cpp)
