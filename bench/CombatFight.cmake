ruvadi_add_bench(ruvadi_combat_fight_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatFightBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_combat_core)
add_dependencies(ruvadi_combat_fight_bench ruvadi_combat_fixtures)
target_compile_definitions(ruvadi_combat_fight_bench PRIVATE
    RUVADI_COMBAT_FIXTURE_DIR="${RUVADI_COMBAT_FIXTURE_DIR}"
    RUVADI_COMBAT_GOLDEN_DIR="${PROJECT_SOURCE_DIR}/combat/core/golden")
