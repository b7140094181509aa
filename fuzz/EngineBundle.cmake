ruvadi_add_fuzzer(engine_bundle_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineBundleFuzz.cpp LIBS ruvadi_engine
                  DECODERS engine/AssetBundle.cpp)
