# Typed game calls through the whole stack (feature call to callback) against the fake game server.
ruvadi_add_bench(ruvadi_gamerpc_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameRpcBench.cpp
    LIBS ruvadi_platform_network ruvadi_plugin_fakegame ruvadi_platform ruvadi_protocol ${CMAKE_DL_LIBS})
add_dependencies(ruvadi_gamerpc_bench CorvaneLabsPlugin)
