ruvadi_add_fuzzer(ruvadi_login_rc_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoginRcFuzz.cpp LIBS ruvadi_login
                  DECODERS login/providers/CorvaneRcUtil.cpp login/providers/GuestTokenCreatorServer.cpp)
