# Basic animated actor
# 30 actors in their idle and fidget cycle for 1,000 frames against the same animation components playing one clip
# each.
if(TARGET ruvadi_animation_actor)
    ruvadi_add_bench(ruvadi_animation_actor_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimationActorBench.cpp
                     ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_animation_actor)
endif()
