ruvadi_add_fuzzer(map_tiles_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapTilesFuzz.cpp LIBS ruvadi_map_tiles ruvadi_mapskit ruvadi_engine)
