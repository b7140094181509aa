# Inbox and log forwarding
# The inbox's tab rules over 200 vault-overflow messages, and the log forwarding's added cost per line with four
# threads reporting against the same lines while nothing is reported.
ruvadi_add_bench(ruvadi_inbox_log_forwarding_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/InboxLogForwardingBench.cpp
                 LIBS ruvadi_social_inbox ruvadi_social_notifications ruvadi_core)
# The inbox screen's refresh over 200 vault-overflow messages and one frame of 50 countdown rows, on the real
# template and inventory managers.
ruvadi_add_bench(ruvadi_inbox_screen_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/InboxScreenBench.cpp
                 LIBS ruvadi_social_inbox ruvadi_state ruvadi_ui_screens)
# Friends list
# A friends list rebuild of 400 friends and 100 invites (rows ordered by code name and account id, the cap text and
# the list's line) against sorting the same 500 names alone.
ruvadi_add_bench(ruvadi_friends_list_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/FriendsListBench.cpp
                 LIBS ruvadi_social_friends)
