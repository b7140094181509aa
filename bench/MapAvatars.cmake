# The map avatars: one accepted fix through the locomotor with its frame, and the location broadcasts of a team-up
# of 4 mates with their frame, against a frame with one bare tween; and the location camera's frame (a move of the
# avatar's point, a one-finger turn). Over the avatars' test kit (header-only).
ruvadi_add_bench(ruvadi_map_avatars_bench
                 SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapAvatarsBench.cpp
                         ${CMAKE_CURRENT_LIST_DIR}/MapAvatarsLocationCameraBench.cpp
                 LIBS ruvadi_map_avatar ruvadi_map_cameras ruvadi_map_entities ruvadi_map_api ruvadi_animation_api
                      ruvadi_avatar_api ruvadi_cinematics_api ruvadi_boot ruvadi_engine ruvadi_engine_tween ruvadi_core
                      ruvadi_state ruvadi_state_api ruvadi_protocol)
