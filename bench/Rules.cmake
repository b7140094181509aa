ruvadi_add_bench(ruvadi_rules_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/RulesBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_state ruvadi_engine)
