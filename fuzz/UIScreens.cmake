ruvadi_add_fuzzer(ui_screens_navigation_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/UIScreensNavigationFuzz.cpp
                  LIBS ruvadi_ui_screens_api
                  DECODERS ui/screens/api/NavigationUtils.h)
