# Inbox and log forwarding
# The inbox's tab rules over 200 vault-overflow messages, and the log forwarding's added cost per line with four
# threads reporting against the same lines while nothing is reported.
ruvadi_add_bench(ruvadi_inbox_log_forwarding_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/InboxLogForwardingBench.cpp
                 LIBS ruvadi_social_inbox ruvadi_social_notifications ruvadi_core)
