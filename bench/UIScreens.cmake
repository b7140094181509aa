# The key panel's countdown: one frame with the panel visible against an empty frame; the in-game link parser over
# links up to 64 KiB; the popup scan and toast check over 1,000 client messages against sorting their ids; the badge
# refresh over 2,000 badge messages against one pass over them.
ruvadi_add_bench(ruvadi_ui_screens_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UIScreensBench.cpp
                 LIBS ruvadi_ui_screens ruvadi_state ruvadi_engine)
# The roster's gear refresh over 300 heroes with 6 gear nodes each and 500 owned collectables (goal: under 5 ms).
ruvadi_add_bench(ruvadi_roster_gear_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/RosterGearBench.cpp
                 LIBS ruvadi_ui_screens ruvadi_state ruvadi_engine ruvadi_progression)
# The roster's search: one keystroke over 300 heroes against a plain case-insensitive scan of their names.
ruvadi_add_bench(ruvadi_roster_search_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/RosterSearchBench.cpp
                 LIBS ruvadi_ui_screens ruvadi_state ruvadi_engine)
