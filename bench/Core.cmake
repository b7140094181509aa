ruvadi_add_bench(ruvadi_core_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CoreBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_core)
