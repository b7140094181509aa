ruvadi_add_bench(ruvadi_triggers_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TriggersBench.cpp
                 LIBS ruvadi_boot ruvadi_state_rules)
