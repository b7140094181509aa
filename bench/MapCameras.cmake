# The virtual cameras: a frame of 20 camera instances with nested dependencies (the winner, lerp, field-of-view and
# shake blends, look-at and keep-in-frame behaviours) against a frame of one instance with one camera. Over the
# cameras' test kit (header-only).
ruvadi_add_bench(ruvadi_map_cameras_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapCamerasBench.cpp
                 LIBS ruvadi_map_cameras ruvadi_map_api ruvadi_boot ruvadi_engine ruvadi_core)
