ruvadi_add_fuzzer(core_xfer_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/CoreXferFuzz.cpp LIBS ruvadi_core_xfer
                  DECODERS core/xfer/XferLoad.cpp core/xfer/XferHelper.cpp)
