# Heroic choice
# The heroic choice overview's set-up with four options of four cost items each, against the affordability checks
# alone.
ruvadi_add_bench(ruvadi_heroic_choice_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/HeroicChoiceBench.cpp
                 LIBS ruvadi_activities ruvadi_map_screens ruvadi_map_entities ruvadi_state ruvadi_state_rules
                      ruvadi_ui_framework)
# Quest tracker
# The quest tracker's rebuild on an inventory update with 3 lists of 10 rows and a campaign tab of 20 missions,
# counting task triggers and badge updates per refresh, against the quest map alone.
ruvadi_add_bench(ruvadi_quest_tracker_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/QuestTrackerBench.cpp
                 LIBS ruvadi_progression ruvadi_state ruvadi_state_rules ruvadi_ui_framework ruvadi_ui_controls)
# Daily missions
# The daily list's sort of 12 slots with each availability condition evaluated once per slot, against a comparison that
# evaluates the conditions inside the sort.
ruvadi_add_bench(ruvadi_daily_mission_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/DailyMissionBench.cpp
                 LIBS ruvadi_progression ruvadi_state ruvadi_state_rules)
# Training
# The gear tab's training queries and 40 cards over 5,000 tier templates: the walk of every template per query
# against the index per hero, and the index's rebuild when the templates arrive.
ruvadi_add_bench(ruvadi_training_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrainingBench.cpp
                 LIBS ruvadi_progression ruvadi_state ruvadi_state_rules ruvadi_ui_framework)
