ruvadi_add_fuzzer(cinematics_description_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/CinematicsDescriptionFuzz.cpp
                  LIBS ruvadi_cinematics ruvadi_ui_framework
                  DECODERS cinematics/CutsceneDescription.cpp cinematics/CutsceneKinds.h
                           cinematics/DialogueActionKinds.cpp cinematics/MotionActionKinds.cpp
                           cinematics/actors/StageEffectKinds.cpp)
