# Runner and machine
# 20,000 state switches of a long fight on the visual state machine (each state once on the stack, against a stack
# that only grows), a burst of 2,000 core events shown at once through the runner's event processing, and an idle
# frame of a board of 16 characters waiting for the player (against one of two), on the runner's test scene.
ruvadi_add_bench(ruvadi_combat_runner_bench
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/CombatRunnerBench.cpp
                         ${PROJECT_SOURCE_DIR}/combat/presentation/runner/tests/RunnerSceneKit.cpp
                 LIBS ruvadi_combat_presentation ruvadi_combat_core ruvadi_engine ruvadi_boot)
