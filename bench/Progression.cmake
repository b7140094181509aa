# Heroic choice
# The heroic choice overview's set-up with four options of four cost items each, against the affordability checks
# alone.
ruvadi_add_bench(ruvadi_heroic_choice_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/HeroicChoiceBench.cpp
                 LIBS ruvadi_activities ruvadi_map_screens ruvadi_map_entities ruvadi_state ruvadi_state_rules
                      ruvadi_ui_framework)
