ruvadi_add_fuzzer(boot_content_catalog_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootContentCatalogFuzz.cpp
                  LIBS ruvadi_boot
                  DECODERS engine/ContentCatalog.cpp boot/content/DependencyCatalog.cpp boot/content/AssetLoader.cpp
                           boot/content/AssetList.cpp)
