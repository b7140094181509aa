ruvadi_add_fuzzer(engine_ui_input_script_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineUiInputScriptFuzz.cpp
                  LIBS ruvadi_engine_ui
                  DECODERS engine/ui/InputScript.cpp)
