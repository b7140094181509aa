ruvadi_add_bench(ruvadi_boot_services_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootServicesBench.cpp
                 LIBS ruvadi_boot ruvadi_plugin_fakegame_web ruvadi_engine_loopback)
