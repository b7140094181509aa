ruvadi_add_fuzzer(boot_client_config_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootClientConfigFuzz.cpp LIBS ruvadi_boot
                  DECODERS boot/ClientConfigManager.cpp)
