ruvadi_add_fuzzer(engine_layout_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineLayoutFuzz.cpp
                  LIBS ruvadi_engine_ui
                  DECODERS engine/ui/LayoutDocument.cpp engine/ui/LayoutTheme.cpp)
