ruvadi_add_fuzzer(ar_room_mesh_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ARRoomMeshFuzz.cpp
                  LIBS ruvadi_economy ruvadi_engine
                  DECODERS engine/MeshCollider.cpp economy/packopening/CarveTools.cpp)
