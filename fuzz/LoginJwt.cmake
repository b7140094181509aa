ruvadi_add_fuzzer(ruvadi_login_jwt_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoginJwtFuzz.cpp LIBS ruvadi_login
                  DECODERS login/providers/GoogleIdTokenUtil.cpp)
