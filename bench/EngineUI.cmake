ruvadi_add_bench(ruvadi_engine_ui_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineUIBench.cpp LIBS ruvadi_engine_ui)
