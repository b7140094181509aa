ruvadi_add_fuzzer(state_gmt_cache_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/StateGmtCacheFuzz.cpp LIBS ruvadi_state
                  DECODERS state/GmtCache.cpp)
ruvadi_add_fuzzer(state_inventory_delta_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/StateInventoryDeltaFuzz.cpp
                  LIBS ruvadi_state
                  DECODERS state/InventoryManager.cpp)
