ruvadi_add_bench(ruvadi_utf8_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/Utf8Bench.cpp LIBS ruvadi_protocol_runtime)
