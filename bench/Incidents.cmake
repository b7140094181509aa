# Ring match display
# 600 frames of a five-ring game with the line ring redrawn every frame (allocations per frame
# once warm) against the rules' tick alone.
ruvadi_add_bench(ruvadi_ring_match_display_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/RingMatchDisplayBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_activities ruvadi_state_rules)

# Ring match soak
# The rules ticked over 1,000 random templates at frame times from 1 to 50 ms.
ruvadi_add_bench(ruvadi_ring_match_soak_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/RingMatchSoakBench.cpp
                 LIBS ruvadi_activities)

# Incident overview
# The incident overview's population with 300 unlocked heroes (goal: under 5 ms) against sorting the same powers once.
ruvadi_add_bench(ruvadi_incident_overview_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/IncidentOverviewBench.cpp
                 LIBS ruvadi_activities ruvadi_ui_screens ruvadi_state_rules ruvadi_state ruvadi_engine)
