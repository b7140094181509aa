# The effects (animation/effects) and the basic animated actor (animation/actor): each program is its sources with
# the allocation counter, over the library it measures.

# Projectiles and pulses: 200 pooled projectiles in flight (each relaunched from where it landed, never made anew)
# and 100 pulsing materials for 600 frames, against a plain loop of the same arcs and pulses.
if(TARGET ruvadi_animation_effects)
    ruvadi_add_bench(ruvadi_animation_effects_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimationEffectsBench.cpp
                     ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_animation_effects)
endif()

# Basic animated actor
# 30 actors in their idle and fidget cycle for 1,000 frames against the same animation components playing one clip
# each.
if(TARGET ruvadi_animation_actor)
    ruvadi_add_bench(ruvadi_animation_actor_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimationActorBench.cpp
                     ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_animation_actor)
endif()
