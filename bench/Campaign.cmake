# The campaign manager's rebuild of every campaign's current mission on a full inventory (20 campaigns of 5 chapters
# of 20 missions at two difficulties) against one pass over the progress records.
ruvadi_add_bench(ruvadi_campaign_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CampaignBench.cpp
                 LIBS ruvadi_progression ruvadi_state ruvadi_state_rules)
