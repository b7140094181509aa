# Selection
# Animation choice over 50 combined entries in the status and the query form, on a fresh and on a long history.
ruvadi_add_bench(ruvadi_animation_selection_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimationSelectionBench.cpp
                 LIBS ruvadi_animation_events)
