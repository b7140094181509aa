ruvadi_add_bench(ruvadi_platform_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlatformBench.cpp LIBS ruvadi_platform)
