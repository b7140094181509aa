# The map's looks and the AR mode.

# AR meshing
ruvadi_add_bench(ruvadi_map_ar_meshing_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapArMeshingBench.cpp
                 LIBS ruvadi_map_ar ruvadi_arkit ruvadi_engine)
