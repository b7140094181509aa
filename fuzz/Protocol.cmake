ruvadi_add_fuzzer(ProtocolMessageFuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtocolMessageFuzz.cpp
                  LIBS ruvadi_protocol_testschema)
