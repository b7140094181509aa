ruvadi_add_fuzzer(ui_framework_ids_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/UIFrameworkIdsFuzz.cpp
                  LIBS ruvadi_ui_framework
                  DECODERS ui/framework/controls/UIAssetLoadHelper.cpp ui/framework/controls/UIControlHelper.cpp)
