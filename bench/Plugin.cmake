# RPC round trips and the per-frame entity drain through our libCorvaneLabsPlugin.so in manual delivery.
ruvadi_add_bench(ruvadi_plugin_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PluginBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_platform ruvadi_protocol ${CMAKE_DL_LIBS})
add_dependencies(ruvadi_plugin_bench CorvaneLabsPlugin)
