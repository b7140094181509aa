ruvadi_add_bench(ruvadi_engine_tween_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineTweenBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_engine_tween)
