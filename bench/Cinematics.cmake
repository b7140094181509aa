# Tick
# Animation helper
# Dialogue
ruvadi_add_bench(ruvadi_cinematics_dialogue_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/DialogueCanvasBench.cpp
                 LIBS ruvadi_cinematics ruvadi_engine_render)
if(TARGET ruvadi_cinematics_dialogue_bench)
    target_compile_definitions(ruvadi_cinematics_dialogue_bench PRIVATE
                               RUVADI_APP_CONTENT_DIR="${PROJECT_SOURCE_DIR}/app/content")
endif()
