# The maps kit's triangulation against CGAL's constrained Delaunay triangulation on the same polygons. CGAL is the
# reference here and the oracle of one mapskit test only; the client never links it.
find_package(CGAL REQUIRED)
ruvadi_add_bench(ruvadi_map_tiles_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapTilesBench.cpp LIBS ruvadi_mapskit CGAL::CGAL)
# A dense tile through the tile builders against the kit's triangulation of its footprints alone.
ruvadi_add_bench(ruvadi_map_tile_builders_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapTileBuildersBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_map_tiles ruvadi_mapskit ruvadi_engine)
