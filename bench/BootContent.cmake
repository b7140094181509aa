ruvadi_add_bench(ruvadi_boot_content_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootContentBench.cpp LIBS ruvadi_boot)
