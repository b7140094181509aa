# Scheduler
# The store screens' scheduler: 10,000 routines of mixed steps (next frame, pooled waits, conditions, paused
# contexts), per routine and per pass, with the allocations of a pass, against a plain loop over the same steps.
ruvadi_add_bench(ruvadi_store_scheduler_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreSchedulerBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_economy_storescreens_helpers)

# Scheduler main thread
# RunOnMainThread from eight threads against one, each hand-in drained by the next per-frame pass.
ruvadi_add_bench(ruvadi_store_scheduler_main_thread_bench SOURCES
                 ${CMAKE_CURRENT_LIST_DIR}/StoreSchedulerMainThreadBench.cpp LIBS ruvadi_economy_storescreens_helpers)

# Toast queue
# The toast and modal queue with 1,000 entries, a quarter of them duplicates, enqueued and shown to the end.
ruvadi_add_bench(ruvadi_store_toast_queue_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreToastQueueBench.cpp
                 LIBS ruvadi_economy_storescreens_helpers)

# Store pictures
# The store screens' special-offer pictures: 100 downloads from the fake web side at 50 ms each against the same
# answered at once, polled by the screens' scheduler once a frame (frames until all arrived, milliseconds a frame).
ruvadi_add_bench(ruvadi_store_pictures_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreScreensPicturesBench.cpp
                 LIBS ruvadi_economy ruvadi_plugin_fakegame_web ruvadi_engine)
