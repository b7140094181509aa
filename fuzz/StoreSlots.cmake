# Slot store: the slot views' display state and labels from arbitrary slot records.
ruvadi_add_fuzzer(fuzz_store_slots SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreSlotsFuzz.cpp LIBS ruvadi_economy
                  DECODERS economy/store/StoreSlotState.cpp protocol/inventory/PlayerStoreSlots.proto)
