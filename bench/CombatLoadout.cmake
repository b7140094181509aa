# The character-select screen (combat/presentation/ui): the slot picker's list of 300 heroes through the shared
# filter against the filter alone, and the difficulty grade on a consumable use against the meter alone.
ruvadi_add_bench(ruvadi_combat_loadout_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatLoadoutBench.cpp
                 LIBS ruvadi_combat_presentation ruvadi_combat_core ruvadi_core ruvadi_state ruvadi_state_rules
                      ruvadi_ui_framework)
add_dependencies(ruvadi_combat_loadout_bench ruvadi_combat_fixtures)
target_compile_definitions(ruvadi_combat_loadout_bench PRIVATE RUVADI_COMBAT_FIXTURE_DIR="${RUVADI_COMBAT_FIXTURE_DIR}")
