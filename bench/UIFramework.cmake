# The UI framework's hot paths: the data elements' deferred notifications, coalesced into one update pass, held
# against calling the same listeners directly; element lookups by three-part id against a flat hash table's find.
ruvadi_add_bench(ruvadi_ui_framework_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UIFrameworkBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/UIElementLookupBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
                 LIBS ruvadi_ui_framework ruvadi_state_rules ruvadi_protocol ruvadi_core ruvadi_engine)

# The UI manager's kill switches re-applied on an inventory update over 500 controls.
ruvadi_add_bench(ruvadi_ui_registries_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UIRegistriesBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
                 LIBS ruvadi_ui_framework ruvadi_state_rules ruvadi_protocol ruvadi_core ruvadi_engine)

# The UI manager's push and pop of two screens whose scenes are loaded already.
ruvadi_add_bench(ruvadi_ui_manager_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UIManagerBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
                 LIBS ruvadi_ui_framework ruvadi_state_rules ruvadi_protocol ruvadi_core ruvadi_engine)

# The element classes' setters against plain writes with the update pass after them, and a pulse against an
# immediate notification.
ruvadi_add_bench(ruvadi_ui_elements_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UIElementsBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
                 LIBS ruvadi_ui_framework ruvadi_state_rules ruvadi_protocol ruvadi_core ruvadi_engine)

# The view controls' registration with the UI manager over 2,000 element templates, walked against the index, and a
# position request broadcast to 1,000 controls against as many id comparisons.
ruvadi_add_bench(ruvadi_ui_controls_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UIControlsBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
                 LIBS ruvadi_ui_framework ruvadi_state_rules ruvadi_protocol ruvadi_core ruvadi_engine)
