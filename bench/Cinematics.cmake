# Tick
# The cutscene player: a tick of 64 actors with 8 actions each over 900 frames against the same steps in a plain
# loop, with the heap allocations of a warm tick.
ruvadi_add_bench(ruvadi_cutscene_player_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CutscenePlayerBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_cinematics)
# Animation helper
# Dialogue
