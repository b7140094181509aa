ruvadi_add_bench(ruvadi_animation_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimationComponentBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_animation)
# The rig's animation jobs
