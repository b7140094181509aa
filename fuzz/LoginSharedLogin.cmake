ruvadi_add_fuzzer(login_shared_login_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoginSharedLoginFuzz.cpp
                  LIBS ruvadi_login_sharedlogin
                  DECODERS login/sharedlogin/LoginTokenUtil.cpp login/sharedlogin/SharedLoginSettingsUtil.cpp
                           login/sharedlogin/LoginTokenProvider.cpp login/sharedlogin/SharedLoginAuthSource.cpp)
