# The map manager's frame with its tiles and entities against an empty frame, a re-centre against placing the tiles
# again alone, and a streamed scene of entities shown with the overlap push. Over the map's test kit (header-only).
ruvadi_add_bench(ruvadi_map_manager_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapManagerBench.cpp
                 LIBS ruvadi_map_tiles ruvadi_mapskit ruvadi_engine ruvadi_core ruvadi_boot ruvadi_platform ruvadi_protocol)
