# The map's entity data: one fix fanned out to 200 device-side records (placement, distance checks, map updates)
# against the same number of MapHelper distance calls. Over the entities' test kit (header-only).
ruvadi_add_bench(ruvadi_map_entity_data_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapEntityDataBench.cpp
                 LIBS ruvadi_map_entities ruvadi_state ruvadi_state_api ruvadi_engine ruvadi_core ruvadi_platform
                      ruvadi_platform_network ruvadi_protocol)
# The map helper's stream-then-local lookup of 1,000 ids against an std::unordered_map lookup of the same ids. Over
# the helpers' test kit (header-only).
ruvadi_add_bench(ruvadi_map_entity_lookup_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapEntityLookupBench.cpp
                 LIBS ruvadi_map_entities ruvadi_map_api ruvadi_state_rules ruvadi_state_api ruvadi_engine ruvadi_core
                      ruvadi_platform ruvadi_protocol)
