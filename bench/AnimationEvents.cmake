# The animation events (animation/events): each program is its sources with the allocation counter, over the events
# library and what it stands on.
function(ruvadi_add_animation_events_bench name)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/)
    ruvadi_add_bench(${name} SOURCES ${ARGN} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/AllocationCounter.cpp
                     LIBS ruvadi_animation_events)
endfunction()

# Dispatch: a frame of 200 game events across 30 models, through the handlers' queues, dispatchers with mixed
# conditions and both handling modes, against a plain loop calling the same actions; and 1,000 label lookups of a
# clip's events through the per-clip cache against parsing the clip's label text for each.
if(TARGET ruvadi_animation_events)
    ruvadi_add_animation_events_bench(ruvadi_animation_events_dispatch_bench AnimationEventsDispatchBench.cpp)
endif()

# Selection
# Animation choice over 50 combined entries in the status and the query form, on a fresh and on a long history.
if(TARGET ruvadi_animation_events)
    ruvadi_add_animation_events_bench(ruvadi_animation_selection_bench AnimationSelectionBench.cpp)
endif()
