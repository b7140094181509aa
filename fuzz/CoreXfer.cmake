ruvadi_add_fuzzer(core_xfer_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/CoreXferFuzz.cpp LIBS ruvadi_core_xfer)
