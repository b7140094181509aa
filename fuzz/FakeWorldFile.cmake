ruvadi_add_fuzzer(ruvadi_plugin_fakegame_world_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/FakeWorldFileFuzz.cpp
                  LIBS ruvadi_plugin_fakegame)
