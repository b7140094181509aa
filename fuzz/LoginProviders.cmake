ruvadi_add_fuzzer(ruvadi_login_providers_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoginProvidersFuzz.cpp LIBS ruvadi_login
                  DECODERS login/providers/SuperAwesomeParsedToken.cpp login/providers/AppleAuthUtil.cpp
                           login/auth/PlayerPrefsHelper.cpp login/providers/SuperAwesomeAuthSource.cpp)
