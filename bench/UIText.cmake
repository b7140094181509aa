# The text manager's lookups, resolutions and table loads, the loads held against nlohmann::json's own parse; the
# combat descriptions over a template store, and the text rider on a display of the engine's runtime.
find_package(nlohmann_json 3 REQUIRED)
ruvadi_add_bench(ruvadi_ui_text_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UITextBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
                 LIBS ruvadi_ui_framework ruvadi_state_rules ruvadi_protocol ruvadi_engine ruvadi_engine_ui ruvadi_engine_render
                      nlohmann_json::nlohmann_json)
