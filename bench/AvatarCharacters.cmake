# The avatar manager and the character screens' hot paths.

# Bake queue
# The avatar manager's per-frame step over 100 unready instances: one step's cost, at most one bake a frame.
ruvadi_add_bench(ruvadi_avatar_bake_queue_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AvatarBakeQueueBench.cpp
    LIBS ruvadi_avatar ruvadi_state_rules)

# Random look
# A random look drawn over 3,000 collectable templates.
ruvadi_add_bench(ruvadi_avatar_random_look_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AvatarRandomLookBench.cpp
    LIBS ruvadi_avatar ruvadi_state_rules)

# Character entries
# A full refresh of 250 character entries and the busy countdown of 100 entries a frame.
ruvadi_add_bench(ruvadi_character_entries_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CharacterEntriesBench.cpp
    LIBS ruvadi_avatar_ui ruvadi_state_rules ruvadi_ui_framework)
