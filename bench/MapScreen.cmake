# One frame of the map screen at 1080 x 2340 (the engine's tick, the map's frame loop, the 3D view of the tiles and
# entities and the HUD's canvas over it, drawn by the software renderer) against a memcpy of the frame's bytes. Over
# the map's test kit (header-only), the client's tile builders (the app's own template) and the app's content folder
# (the HUD's documents).
ruvadi_add_bench(ruvadi_map_screen_frame_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapScreenFrameBench.cpp
                 LIBS ruvadi_app ruvadi_map_tiles ruvadi_map_avatar ruvadi_map_cameras ruvadi_map_screens ruvadi_map_entities
                      ruvadi_mapskit ruvadi_engine_render ruvadi_engine_ui ruvadi_engine ruvadi_core ruvadi_boot
                      ruvadi_platform ruvadi_protocol)
ruvadi_use_app_content(ruvadi_map_screen_frame_bench)
