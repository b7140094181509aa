ruvadi_add_bench(core_xfer_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/CoreXferBench.cpp LIBS ruvadi_core_xfer)
