ruvadi_add_fuzzer(animation_clip_json_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimationClipJsonFuzz.cpp
                  LIBS ruvadi_engine_anim
                  DECODERS engine/AnimationClipJson.cpp)

ruvadi_add_fuzzer(anim_event_labels_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimEventLabelsFuzz.cpp
                  LIBS ruvadi_animation_playback
                  DECODERS animation/playback/AnimEventLabelCache.cpp)
