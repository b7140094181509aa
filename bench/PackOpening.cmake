# AR raycasts
# One positioning evaluation's raycasts (seven circle-grid tests and the three-ray fan) against a room of 50,000
# triangles: every triangle walked against the mesh colliders' triangle tree.
ruvadi_add_bench(ruvadi_packopening_raycasts_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PackOpeningRaycastsBench.cpp
                 LIBS ruvadi_economy ruvadi_engine)

# AR carving
# 200,000 triangles carved by the floor and the wall carvers against copying the same index lists, with the heap
# allocations per carve.
ruvadi_add_bench(ruvadi_packopening_carving_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PackOpeningCarvingBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_economy ruvadi_engine)

# AR capture
# The surface capture's UV update at 5 and 64 divisions.
ruvadi_add_bench(ruvadi_packopening_capture_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PackOpeningCaptureBench.cpp
                 LIBS ruvadi_economy ruvadi_engine)

# AR positioning
# One evaluation of the positioning state (the floor search, the fan, each candidate's wall and ground tests) in
# the same room of 50,000 triangles, every triangle walked against the triangle tree.
ruvadi_add_bench(ruvadi_packopening_positioning_bench
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/PackOpeningPositioningBench.cpp LIBS ruvadi_economy ruvadi_engine)
