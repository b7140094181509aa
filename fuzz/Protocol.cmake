ruvadi_add_fuzzer(ProtocolDifferentialFuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtocolDifferentialFuzz.cpp
                  LIBS ruvadi_protocol_testschema ruvadi_protocol_google_oracle
                  DECODERS protocol/runtime/WireReader.h protocol/runtime/MessageCodec.cpp
                           protocol/runtime/MessageStorage.cpp protocol/runtime/OneofSlot.cpp protocol/runtime/Utf8.cpp
                           protocol/tests/AllKinds.proto protocol/tests/Shared.proto)
ruvadi_add_fuzzer(ProtocolMessageFuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtocolMessageFuzz.cpp
                  LIBS ruvadi_protocol_testschema
                  DECODERS protocol/runtime/WireReader.h protocol/runtime/WireWriter.h protocol/runtime/MessageCodec.cpp
                           protocol/runtime/MessageStorage.cpp protocol/runtime/OneofSlot.cpp protocol/runtime/Utf8.cpp
                           protocol/tests/AllKinds.proto protocol/tests/Shared.proto)
ruvadi_add_fuzzer(ProtocolNotificationJsonFuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtocolNotificationJsonFuzz.cpp
                  LIBS ruvadi_protocol
                  DECODERS protocol/core/LocalNotificationDataJson.cpp)
ruvadi_add_fuzzer(ProtocolTemplateEnvelopeFuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProtocolTemplateEnvelopeFuzz.cpp
                  LIBS ruvadi_protocol
                  DECODERS protocol/gmt/TemplateEnvelope.cpp protocol/gmt/TemplateKinds.cpp
                           protocol/gmt/GameMasterTemplate.proto)
