ruvadi_add_fuzzer(engine_sprite_sheet_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineSpriteSheetFuzz.cpp
                  LIBS ruvadi_engine
                  DECODERS engine/SpriteSheet.cpp)
