ruvadi_add_bench(ruvadi_boot_panels_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootPanelsBench.cpp
                 LIBS ruvadi_samples_devpanels ruvadi_boot)
