ruvadi_add_fuzzer(boot_content_records_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootContentRecordsFuzz.cpp
                  LIBS ruvadi_boot
                  DECODERS boot/content/AddressablesHelper.cpp boot/content/AssetCustomData.cpp)
