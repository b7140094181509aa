ruvadi_add_fuzzer(boot_deep_link_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootDeepLinkFuzz.cpp
                  LIBS ruvadi_boot ruvadi_ui_framework_testing
                  DECODERS boot/DeepLinkManager.cpp)
