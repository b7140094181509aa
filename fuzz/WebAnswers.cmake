# The JSON answers of web services read into records: the age gate's child-age answer and the AR upload's signing
# answer, one target with a selector byte.
ruvadi_add_fuzzer(web_answers_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/WebAnswersFuzz.cpp
                  LIBS ruvadi_login ruvadi_arupload
                  DECODERS login/providers/AgeGate.cpp
                           arupload/SignedUploadDescription.cpp)
