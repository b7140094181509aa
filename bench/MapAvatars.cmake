# The map's avatars and the camera that follows the player: the location camera's frame (a move of the avatar's
# point, a one-finger turn) against a bare tween step.
ruvadi_add_bench(ruvadi_map_avatars_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapAvatarsLocationCameraBench.cpp
                 LIBS ruvadi_map_avatar ruvadi_map_entities ruvadi_map_api ruvadi_engine_tween ruvadi_engine ruvadi_core)
