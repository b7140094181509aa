ruvadi_add_bench(ruvadi_roster_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/RosterBench.cpp LIBS ruvadi_state ruvadi_engine)
target_compile_definitions(ruvadi_roster_bench PRIVATE
    RUVADI_STATE_RULES_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/state/rules/tests/fixtures")
