# Layout documents: reading and building a screen of about 200 nodes against building the same tree in code.
find_package(nlohmann_json 3 REQUIRED)
ruvadi_add_bench(ruvadi_engine_layout_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineLayoutBench.cpp
                 LIBS ruvadi_engine_ui nlohmann_json::nlohmann_json)
