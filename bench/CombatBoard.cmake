# Commands
# The combat input's buffer: 10,000 presses with pruning and newest-wins against a plain vector's push and clear.
ruvadi_add_bench(ruvadi_combat_board_commands_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatBoardCommandsBench.cpp
                 LIBS ruvadi_combat_presentation)

# Visuals
# A frame of 16 combat characters' visuals (status kept current, most-relevant lookups, the layers' update) against
# the same models' animation components updating alone.
ruvadi_add_bench(ruvadi_combat_board_visuals_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatBoardVisualsBench.cpp
                 LIBS ruvadi_combat_presentation ruvadi_animation_playback ruvadi_animation_events ruvadi_engine_tween)

# Anim events
# 2,000 animation events through the combat context's actions against the same work called directly.
ruvadi_add_bench(ruvadi_combat_board_anim_events_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatBoardAnimEventsBench.cpp
                 LIBS ruvadi_combat_presentation ruvadi_animation_events)
