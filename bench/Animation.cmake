# The animation component: one frame of 60 components against a plain loop, and alternating fades.
ruvadi_add_bench(ruvadi_animation_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimationComponentBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_animation_playback)

# The rig's twist and lock jobs over 60 joints against the same arithmetic in a plain loop, and a graph's evaluation
# with and without them.
ruvadi_add_bench(ruvadi_animation_jobs_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimationJobsBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_animation_playback)
