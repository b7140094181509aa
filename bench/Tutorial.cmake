# The tutorial manager's triggers with 300 indexed steps against the bus alone, the gate without a match, and the
# highlight control's tracking of 5 still targets.
ruvadi_add_bench(ruvadi_tutorial_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TutorialBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
                 LIBS ruvadi_progression ruvadi_state ruvadi_state_rules ruvadi_ui_framework ruvadi_engine ruvadi_engine_ui)
