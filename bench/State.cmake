ruvadi_add_bench(ruvadi_state_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StateBench.cpp LIBS ruvadi_state)
