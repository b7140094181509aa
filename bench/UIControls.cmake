# The view controls' benchmarks (ui/controls): each program is its sources with the allocation counter, over the
# controls library and what it stands on.
set(RUVADI_UI_CONTROLS_BENCH_LIBS ruvadi_ui_controls ruvadi_ui_framework ruvadi_state_rules ruvadi_protocol ruvadi_core
                                  ruvadi_engine_ui ruvadi_engine)
function(ruvadi_add_ui_controls_bench name)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/)
    ruvadi_add_bench(${name} SOURCES ${ARGN} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/AllocationCounter.cpp
                     LIBS ${RUVADI_UI_CONTROLS_BENCH_LIBS})
endfunction()

# A screen of 500 buttons with their records: the scene root's registration walk (binding and first render) against
# as many bare element lookups; one frame with 50 of their elements changed against one with none changed.
if(TARGET ruvadi_ui_controls)
    ruvadi_add_ui_controls_bench(ruvadi_ui_controls_buttons_bench UIControlsButtonsBench.cpp)
endif()

# The picture controls: one scan's main-thread share (the camera frame copied for the scan thread) against a memcpy
# of its bytes, the decode of that frame on a thread of its own, and 500 image records rendered with nothing changed
# against 500 bare record comparisons.
if(TARGET ruvadi_ui_controls)
    ruvadi_add_ui_controls_bench(ruvadi_ui_controls_pictures_bench UIControlsPicturesBench.cpp)
    target_link_libraries(ruvadi_ui_controls_pictures_bench PRIVATE ruvadi_boot)
endif()

# The list controls: scrolling a recycled list of 10,000 rows through a window of 10 against as many bare element
# lookups; the self-sizing grid of 1,000 cells laid out against the engine's grid on the same cells, and a frame of
# those grids with nothing changed (no layout step, counted).
if(TARGET ruvadi_ui_controls)
    ruvadi_add_ui_controls_bench(ruvadi_ui_controls_lists_bench UIControlsListsBench.cpp)
endif()

# The paging and counting controls: a glide of a 20-page tab view frame by frame against the smooth-damp formula in
# a plain loop; 200 count-downs over 60 frames against 200 bare clock reads a frame, with the texts they format
# counted (none between refreshes).
if(TARGET ruvadi_ui_controls)
    ruvadi_add_ui_controls_bench(ruvadi_ui_controls_pages_bench UIControlsPagesBench.cpp)
    target_link_libraries(ruvadi_ui_controls_pages_bench PRIVATE ruvadi_state)
endif()

# The tween controls: 200 fills started in one frame and run to their end through their tween controls against the
# same fills made straight on the tween library, per frame, with the steady frames' heap allocations counted.
if(TARGET ruvadi_ui_controls)
    ruvadi_add_ui_controls_bench(ruvadi_ui_controls_tweens_bench UIControlsTweensBench.cpp)
    target_link_libraries(ruvadi_ui_controls_tweens_bench PRIVATE ruvadi_state)
endif()

# The staging sequences: one carousel step of 50 items built (the tweens of one Setup) against as many plain moves,
# rotations and scales built on the tween library in one sequence.
if(TARGET ruvadi_ui_controls)
    ruvadi_add_ui_controls_bench(ruvadi_ui_controls_stagings_bench UIControlsStagingsBench.cpp)
endif()

# The reward reveal: a scaled reveal of 3 stars and 20 sub-rewards set up and played to its finish, frame by frame,
# against the library's step over the same tweens made straight on it.
if(TARGET ruvadi_ui_controls)
    ruvadi_add_ui_controls_bench(ruvadi_ui_controls_reveal_bench UIControlsRevealBench.cpp)
endif()
