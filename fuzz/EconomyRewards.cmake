ruvadi_add_fuzzer(economy_rewards_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/EconomyRewardsFuzz.cpp
                  LIBS ruvadi_economy ruvadi_state_rules
                  DECODERS economy/rewards/RewardHelper.cpp)
