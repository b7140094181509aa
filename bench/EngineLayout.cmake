# Layout documents: reading and building a screen of about 200 nodes against building the same tree in code, and
# the game's login scene read from the app's content folder and built.
find_package(nlohmann_json 3 REQUIRED)
ruvadi_add_bench(ruvadi_engine_layout_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineLayoutBench.cpp
                 LIBS ruvadi_engine_ui nlohmann_json::nlohmann_json)
if(TARGET ruvadi_engine_layout_bench)
    target_compile_definitions(ruvadi_engine_layout_bench PRIVATE RUVADI_APP_CONTENT_DIR="${PROJECT_SOURCE_DIR}/standin/content")
endif()
