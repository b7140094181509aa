# Core-event pump
ruvadi_add_bench(ruvadi_encounters_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EncountersBench.cpp
                 LIBS ruvadi_combat_presentation ruvadi_combat_core ruvadi_core)
add_dependencies(ruvadi_encounters_bench ruvadi_combat_fixtures)
target_compile_definitions(ruvadi_encounters_bench PRIVATE RUVADI_COMBAT_FIXTURE_DIR="${RUVADI_COMBAT_FIXTURE_DIR}")

# Fight preparation
ruvadi_add_bench(ruvadi_encounter_prep_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EncounterPrepBench.cpp
                 LIBS ruvadi_combat_presentation ruvadi_combat_core ruvadi_core ruvadi_state_rules)
add_dependencies(ruvadi_encounter_prep_bench ruvadi_combat_fixtures)
target_compile_definitions(ruvadi_encounter_prep_bench PRIVATE
    RUVADI_COMBAT_FIXTURE_DIR="${RUVADI_COMBAT_FIXTURE_DIR}")
