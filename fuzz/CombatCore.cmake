ruvadi_add_fuzzer(ruvadi_combat_core_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatCoreFuzz.cpp LIBS ruvadi_combat_core
                  DECODERS combat/core/Actor.cpp combat/core/Character.cpp combat/core/ResultHelper.cpp
                           combat/core/Result.cpp)
