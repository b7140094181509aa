ruvadi_add_bench(ruvadi_boot_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootBench.cpp LIBS ruvadi_boot)
