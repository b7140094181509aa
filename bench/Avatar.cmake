# Masks: the union and the application of 12 masks over a 60,000-triangle body in three sub-meshes, whole words at
# a time against a bool per triangle.
ruvadi_add_bench(ruvadi_avatar_masks_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AvatarMasksBench.cpp LIBS ruvadi_avatar)

# Bake: a 12-part avatar's atlas layout, mesh bake and texture bake timed apart, with the live counts of meshes,
# materials and textures checked back to the baseline plus one atlas set.
ruvadi_add_bench(ruvadi_avatar_bake_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AvatarBakeBench.cpp LIBS ruvadi_avatar)

# Looks: 50 looks in one frame against part loads of 5 frames: exactly 2 part updates and never two loads at once
# (counted; the run fails otherwise).
ruvadi_add_bench(ruvadi_avatar_looks_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AvatarLooksBench.cpp
    LIBS ruvadi_avatar ruvadi_state_rules)
