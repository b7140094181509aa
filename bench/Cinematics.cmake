# Tick
# The cutscene player: a tick of 64 actors with 8 actions each over 900 frames against the same steps in a plain
# loop, with the heap allocations of a warm tick.
ruvadi_add_bench(ruvadi_cutscene_player_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CutscenePlayerBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_cinematics)
# Animation helper
# AnimationHelper.Apply on 200 helpers cross-fading two clips: attributes written again unchanged (no evaluation, no
# rebuild) and with the times moved every frame (one evaluation each); heap allocations counted once warm.
if(TARGET ruvadi_cinematics)
    ruvadi_add_bench(ruvadi_cinematics_animation_helper_bench
                     SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimationHelperBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
                     LIBS ruvadi_cinematics)
endif()
# Dialogue
ruvadi_add_bench(ruvadi_cinematics_dialogue_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/DialogueCanvasBench.cpp
                 LIBS ruvadi_cinematics ruvadi_engine_render)
if(TARGET ruvadi_cinematics_dialogue_bench)
    target_compile_definitions(ruvadi_cinematics_dialogue_bench PRIVATE
                               RUVADI_APP_CONTENT_DIR="${PROJECT_SOURCE_DIR}/standin/content")
endif()
# Dialogue actions: a shown line of the scene's box and the flat box, a line changing every frame, an open choice
# panel and the step that opens one, on the app's own dialogue templates, each with its engine frame.
if(TARGET ruvadi_standin)
    ruvadi_add_bench(ruvadi_cinematics_dialogue_actions_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/DialogueActionsBench.cpp
                     LIBS ruvadi_cinematics ruvadi_standin ruvadi_engine_render ruvadi_ui_framework)
    target_compile_definitions(ruvadi_cinematics_dialogue_actions_bench PRIVATE
                               RUVADI_APP_CONTENT_DIR="${PROJECT_SOURCE_DIR}/standin/content")
endif()
