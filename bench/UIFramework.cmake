# The UI framework's benchmarks: each program is its sources with the allocation counter, over the same libraries.
set(RUVADI_UI_BENCH_LIBS ruvadi_ui_framework ruvadi_state_rules ruvadi_protocol ruvadi_core ruvadi_engine)
function(ruvadi_add_ui_bench name)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/)
    ruvadi_add_bench(${name} SOURCES ${ARGN} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/AllocationCounter.cpp
                     LIBS ${RUVADI_UI_BENCH_LIBS})
endfunction()

# The data elements' deferred notifications, coalesced into one update pass, held against calling the same listeners
# directly; element lookups by three-part id against a flat hash table's find.
ruvadi_add_ui_bench(ruvadi_ui_framework_bench UIFrameworkBench.cpp UIElementLookupBench.cpp)
# The UI manager's kill switches re-applied on an inventory update over 500 controls.
ruvadi_add_ui_bench(ruvadi_ui_registries_bench UIRegistriesBench.cpp)
# The UI manager's push and pop of two screens whose scenes are loaded already.
ruvadi_add_ui_bench(ruvadi_ui_manager_bench UIManagerBench.cpp)
# The element classes' setters against plain writes with the update pass after them, and a pulse against an
# immediate notification.
ruvadi_add_ui_bench(ruvadi_ui_elements_bench UIElementsBench.cpp)
# The view controls' registration with the UI manager over 2,000 element templates, walked against the index, and a
# position request broadcast to 1,000 controls against as many id comparisons.
ruvadi_add_ui_bench(ruvadi_ui_controls_bench UIControlsBench.cpp)
