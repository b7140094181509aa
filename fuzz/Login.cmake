ruvadi_add_fuzzer(ruvadi_login_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoginFuzz.cpp LIBS ruvadi_login
                  DECODERS login/auth/CoreUtil.cpp login/auth/TextEncryption.cpp login/providers/GuestTokenCache.cpp
                           login/providers/GuestAuthSource.cpp)
