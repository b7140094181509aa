# Damaged fight traces through the trace reader and the replay, on the build's encoded fixtures.
ruvadi_add_fuzzer(ruvadi_combat_replay_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatReplayFuzz.cpp
                  LIBS ruvadi_combat_core
                  DECODERS combat/core/FightDriver.cpp combat/core/TraceRecorder.cpp)
target_compile_definitions(ruvadi_combat_replay_fuzz PRIVATE RUVADI_COMBAT_FIXTURE_DIR="${RUVADI_COMBAT_FIXTURE_DIR}")
add_dependencies(ruvadi_combat_replay_fuzz ruvadi_combat_fixtures)
