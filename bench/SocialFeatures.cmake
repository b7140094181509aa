# Friends list
# A friends list rebuild of 400 friends and 100 invites (rows ordered by code name and account id, the cap text and
# the list's line) against sorting the same 500 names alone.
ruvadi_add_bench(ruvadi_friends_list_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/FriendsListBench.cpp
                 LIBS ruvadi_social_friends)
