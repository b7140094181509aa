ruvadi_add_fuzzer(ui_check_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/UiCheckFuzz.cpp LIBS ruvadi_engine_render
                  DECODERS engine/render/Legibility.cpp engine/render/TextTableKeys.cpp)
