# The effects (animation/effects) and the basic animated actor (animation/actor): each program is its sources with
# the allocation counter, over the library it measures.

# Projectiles and pulses: 200 pooled projectiles in flight (each relaunched from where it landed, never made anew)
# and 100 pulsing materials for 600 frames, against a plain loop of the same arcs and pulses.
if(TARGET ruvadi_animation_effects)
    ruvadi_add_bench(ruvadi_animation_effects_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimationEffectsBench.cpp
                     ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_animation_effects)
endif()

# Basic animated actor
