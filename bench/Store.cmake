# Store screen population
# The slot store's screen: 20 locations of 12 slots built from nothing against the same record refreshed in place.
ruvadi_add_bench(ruvadi_store_screen_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreScreenBench.cpp
                 LIBS ruvadi_economy ruvadi_state)
