ruvadi_add_fuzzer(ui_text_table_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/UITextTableFuzz.cpp LIBS ruvadi_ui_framework)
ruvadi_add_fuzzer(ui_text_tokens_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/UITextTokensFuzz.cpp LIBS ruvadi_ui_framework)
