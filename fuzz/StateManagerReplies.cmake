ruvadi_add_fuzzer(state_manager_replies_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/StateManagerRepliesFuzz.cpp
                  LIBS ruvadi_state)
