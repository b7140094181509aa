# Health bars
# 10,000 mixed combat events (procs, ability fills, damage popups, status effects) through the floating bars of 16
# actors, each filtering by its actor id, against the same events through the bars of one actor.
ruvadi_add_bench(ruvadi_combat_hud_bars_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatHudBarsBench.cpp
                 LIBS ruvadi_combat_presentation ruvadi_combat_core ruvadi_ui_framework)
