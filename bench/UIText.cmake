# The text manager's lookups, resolutions and table loads; the loads are held against nlohmann::json's own parse.
find_package(nlohmann_json 3 REQUIRED)
ruvadi_add_bench(ruvadi_ui_text_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UITextBench.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS ruvadi_ui_framework nlohmann_json::nlohmann_json)
