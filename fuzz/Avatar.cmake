ruvadi_add_fuzzer(avatar_mask_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/AvatarMaskFuzz.cpp LIBS ruvadi_avatar
                  DECODERS avatar/SerializedMaskData.cpp avatar/AbstractMeshMask.cpp)
