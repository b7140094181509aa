# Fights in the combat targets' shared input form (CombatFightInput), on the build's encoded fixtures.
ruvadi_add_fuzzer(ruvadi_combat_fight_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatFightFuzz.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/CombatFightInput.cpp ${CMAKE_CURRENT_LIST_DIR}/MessageEdits.cpp
                  LIBS ruvadi_combat_core
                  DECODERS combat/core/RecordCheck.cpp combat/core/Session.cpp combat/core/SessionRunner.cpp
                           combat/core/TaskPerformer.cpp combat/core/WaveHandler.cpp combat/core/FightDriver.cpp)
target_compile_definitions(ruvadi_combat_fight_fuzz PRIVATE RUVADI_COMBAT_FIXTURE_DIR="${RUVADI_COMBAT_FIXTURE_DIR}")
add_dependencies(ruvadi_combat_fight_fuzz ruvadi_combat_fixtures)
# The input decoders' own branches are not the product's: uninstrumented, they neither steer the fuzzer nor cost it
# the comparison tracing of every field their walks over a message tree visit. The fuzz folder is one directory
# scope, so this holds for every target that compiles them.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/CombatFightInput.cpp ${CMAKE_CURRENT_LIST_DIR}/MessageEdits.cpp
                            PROPERTIES COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
