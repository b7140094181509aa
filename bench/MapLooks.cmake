# The map's looks and the AR mode.
# The comic filter's frame over a 1080 x 2340 picture against a memcpy of it.
ruvadi_add_bench(ruvadi_map_looks_comic_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ComicFilterBench.cpp
                 LIBS ruvadi_engine_render)
# AR meshing
