ruvadi_add_fuzzer(engine_image_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineImageFuzz.cpp LIBS ruvadi_engine
                  DECODERS engine/Texture2D.cpp)
