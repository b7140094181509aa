ruvadi_add_fuzzer(engine_font_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineFontFuzz.cpp LIBS ruvadi_engine_render
                  DECODERS engine/render/FreeTypeFace.cpp)
