ruvadi_add_fuzzer(ProtocolDifferentialFuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtocolDifferentialFuzz.cpp
                  LIBS ruvadi_protocol_testschema ruvadi_protocol_google_oracle)
ruvadi_add_fuzzer(ProtocolMessageFuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtocolMessageFuzz.cpp
                  LIBS ruvadi_protocol_testschema)
ruvadi_add_fuzzer(ProtocolNotificationJsonFuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtocolNotificationJsonFuzz.cpp
                  LIBS ruvadi_protocol)
ruvadi_add_fuzzer(ProtocolTemplateEnvelopeFuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtocolTemplateEnvelopeFuzz.cpp
                  LIBS ruvadi_protocol)
