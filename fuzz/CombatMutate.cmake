# Fights from damaged fixture records, with the engine's invariants checked after every Advance. The encoded
# fixtures of the build are its base records.
ruvadi_add_fuzzer(ruvadi_combat_mutate_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatMutateFuzz.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/CombatFightInput.cpp ${CMAKE_CURRENT_LIST_DIR}/MessageEdits.cpp
                  LIBS ruvadi_combat_core
                  DECODERS combat/core/RecordCheck.cpp combat/core/Session.cpp combat/core/SessionRunner.cpp
                           combat/core/TaskPerformer.cpp combat/core/WaveHandler.cpp combat/core/FightDriver.cpp)
target_compile_definitions(ruvadi_combat_mutate_fuzz PRIVATE RUVADI_COMBAT_FIXTURE_DIR="${RUVADI_COMBAT_FIXTURE_DIR}")
add_dependencies(ruvadi_combat_mutate_fuzz ruvadi_combat_fixtures)
