# Commands
# The combat input's buffer: 10,000 presses with pruning and newest-wins against a plain vector's push and clear.
ruvadi_add_bench(ruvadi_combat_board_commands_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatBoardCommandsBench.cpp
                 LIBS ruvadi_combat_presentation)
