# A tap on the map: one tap ray over the entities' colliders against the plain ray-sphere tests of the same shapes.
ruvadi_add_bench(ruvadi_map_tap_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapTapBench.cpp LIBS ruvadi_engine)
# The map entities: one fix fanned out to 500 generic entities (interaction settings looked up, band rule,
# visibility rendering) against 500 plain scene distances. Over the entities' queue test kit (header-only).
ruvadi_add_bench(ruvadi_map_entities_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapEntitiesBench.cpp
                 LIBS ruvadi_map_entities ruvadi_boot ruvadi_state_rules ruvadi_state_api ruvadi_engine ruvadi_core
                      ruvadi_platform ruvadi_protocol)
