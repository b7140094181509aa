ruvadi_add_bench(ruvadi_pools_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PoolsBench.cpp LIBS ruvadi_state ruvadi_engine)
