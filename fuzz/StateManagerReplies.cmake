ruvadi_add_fuzzer(state_manager_replies_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/StateManagerRepliesFuzz.cpp
                  LIBS ruvadi_state ruvadi_platform_network
                  DECODERS state/InventoryManager.cpp state/QuestGiverManager.cpp state/PlayerManager.cpp
                           platform/network/GameRpc.cpp platform/network/SasUpdateListener.cpp)
# The game RPC client reaches the fake servers through our own plug-in library, opened at run time.
add_dependencies(state_manager_replies_fuzz CorvaneLabsPlugin)
