# The avatar editor: a full refresh of 6 groups x 5 categories over 2,000 collectables against one query pass over
# them, a slider drag step, and a random selection over 30 categories with conflict searches that answer at once.
ruvadi_add_bench(ruvadi_social_profile_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/SocialProfileBench.cpp
                 LIBS ruvadi_social_profile ruvadi_ui_screens ruvadi_ui_framework ruvadi_state ruvadi_core ruvadi_engine)
