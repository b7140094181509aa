ruvadi_add_fuzzer(map_tiles_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapTilesFuzz.cpp
                  LIBS ruvadi_map_tiles ruvadi_mapskit ruvadi_engine
                  DECODERS mapskit/VectorTileReader.cpp mapskit/TileDecoder.cpp mapskit/TileClipping.cpp
                           mapskit/MapTile.cpp mapskit/GluPolygonTriangulator.cpp map/tiles/AreaMapTileBuilder.cpp
                           map/tiles/BuildingMapTileBuilder.cpp map/tiles/GroundMapTileBuilder.cpp
                           map/tiles/RoadMapTileBuilder.cpp)
