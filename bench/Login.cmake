ruvadi_add_bench(ruvadi_login_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoginBench.cpp LIBS ruvadi_login)
