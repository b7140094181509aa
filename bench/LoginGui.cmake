ruvadi_add_bench(ruvadi_login_gui_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoginGuiBench.cpp LIBS ruvadi_login_gui)
