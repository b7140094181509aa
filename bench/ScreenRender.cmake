# A laid-out game screen of the app's content folder drawn whole by the software renderer, against a memcpy of the
# frame's bytes.
ruvadi_add_bench(ruvadi_screen_render_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScreenRenderBench.cpp
                 LIBS ruvadi_engine_render ruvadi_engine_ui)
if(TARGET ruvadi_screen_render_bench)
    target_compile_definitions(ruvadi_screen_render_bench PRIVATE RUVADI_APP_CONTENT_DIR="${PROJECT_SOURCE_DIR}/standin/content")
endif()
