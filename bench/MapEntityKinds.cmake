# The map entity kinds: the render step of 200 combat entities with the state machines and skinned renderers found
# once per model or band-visual change, against the same step walking each entity's tree on every call. Over the
# entities' test kits (header-only).
ruvadi_add_bench(ruvadi_map_entity_kinds_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapEntityKindsBench.cpp
                 LIBS ruvadi_map_entities ruvadi_boot ruvadi_state_rules ruvadi_state_api ruvadi_engine ruvadi_core
                      ruvadi_platform ruvadi_protocol ruvadi_combat_presentation_api ruvadi_animation_api)
