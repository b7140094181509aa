# Health bars
# 10,000 mixed combat events (procs, ability fills, damage popups, status effects) through the floating bars of 16
# actors, each filtering by its actor id, against the same events through the bars of one actor.
ruvadi_add_bench(ruvadi_combat_hud_bars_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatHudBarsBench.cpp
                 LIBS ruvadi_combat_presentation ruvadi_combat_core ruvadi_ui_framework)

# Scene controller
# One refresh of the combat screen on a turn change (banner, idle visuals, meter, friendly bars and the frame that
# shows them) against a frame without a change.
ruvadi_add_bench(ruvadi_combat_hud_scene_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatHudSceneBench.cpp
                 LIBS ruvadi_combat_presentation ruvadi_combat_core ruvadi_engine ruvadi_ui_framework)
