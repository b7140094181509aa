# A tap on the map: one tap ray over the entities' colliders against the plain ray-sphere tests of the same shapes.
ruvadi_add_bench(ruvadi_map_tap_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapTapBench.cpp LIBS ruvadi_engine)
