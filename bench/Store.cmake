# Store catalogue
# A catalogue reply of 1,000 SKUs: the parse alone against the parse, the conversion and the merge into a snapshot.
ruvadi_add_bench(ruvadi_store_catalogue_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreCatalogueBench.cpp
                 LIBS ruvadi_economy_storelibrary)
# Store log
# 10^6 Verbose lines of the store library with its channel at Warning: nothing formatted, nothing written.
ruvadi_add_bench(ruvadi_store_log_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreLogBench.cpp
                 LIBS ruvadi_economy_storelibrary)
# Store screen population
# The slot store's screen: 20 locations of 12 slots built from nothing against the same record refreshed in place.
ruvadi_add_bench(ruvadi_store_screen_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreScreenBench.cpp
                 LIBS ruvadi_economy ruvadi_state)
