# Incident overview
# The incident overview's population with 300 unlocked heroes (goal: under 5 ms) against sorting the same powers once.
ruvadi_add_bench(ruvadi_incident_overview_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/IncidentOverviewBench.cpp
                 LIBS ruvadi_activities ruvadi_ui_screens ruvadi_state_rules ruvadi_state ruvadi_engine)
