ruvadi_add_fuzzer(engine_rich_text_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineRichTextFuzz.cpp LIBS ruvadi_engine_ui
                  DECODERS engine/ui/Text.cpp)
