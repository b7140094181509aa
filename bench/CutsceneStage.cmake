# The cutscene stage: the motion helpers and the cinematic cameras, each program over the library it measures.

# Motion
# The braking distance and the speed change in closed form over a grid of speeds (up to 360 a second) and
# accelerations (down to 0.002), steps of 1/30 s, against the step loops they stand for; and the spline action's
# first step on a 50-keyframe path of 500 units braking from 0.5 (the path measured, the brake simulated).
if(TARGET ruvadi_cinematics)
    ruvadi_add_bench(ruvadi_cutscene_motion_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CutsceneMotionBench.cpp
                     LIBS ruvadi_cinematics)
endif()

# Camera mask
# A cutscene camera whose panel is ramped for 600 frames, the engine's frame run between ticks: the render textures
# made after the first frame (none while the screen keeps its size) and the heap allocations of a warm tick.
if(TARGET ruvadi_cinematics)
    ruvadi_add_bench(ruvadi_cutscene_camera_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CutsceneCameraBench.cpp
                     ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_cinematics)
endif()
