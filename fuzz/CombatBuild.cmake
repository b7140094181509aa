# Fights built from template lists: whole uploads over the fixture set, or a template fixture with edits.
ruvadi_add_fuzzer(ruvadi_combat_build_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatBuildFuzz.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/MessageEdits.cpp LIBS ruvadi_combat_core
                  DECODERS combat/core/FightAssembly.cpp combat/core/DataProtoBuilder.cpp
                           combat/core/DataProtoBuilderImpl.cpp state/rules/CombatStatCalculator.cpp)
target_compile_definitions(ruvadi_combat_build_fuzz PRIVATE RUVADI_COMBAT_FIXTURE_DIR="${RUVADI_COMBAT_FIXTURE_DIR}")
add_dependencies(ruvadi_combat_build_fuzz ruvadi_combat_fixtures)
