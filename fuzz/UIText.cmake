ruvadi_add_fuzzer(ui_text_table_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/UITextTableFuzz.cpp LIBS ruvadi_ui_framework
                  DECODERS ui/framework/text/TextAsset.cpp ui/framework/text/TextManager.cpp)
ruvadi_add_fuzzer(ui_text_tokens_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/UITextTokensFuzz.cpp LIBS ruvadi_ui_framework
                  DECODERS ui/framework/text/TextManager.cpp)
