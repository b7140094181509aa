ruvadi_add_fuzzer(ruvadi_plugin_fakegame_login_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/FakeGameLoginFuzz.cpp
                  LIBS ruvadi_plugin_fakegame
                  DECODERS plugin/fakegame/FakeAccountStore.cpp plugin/fakegame/FakeLoginServer.cpp)
