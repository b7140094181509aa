ruvadi_add_fuzzer(text_bytes_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextBytesFuzz.cpp
                  LIBS ruvadi_protocol_runtime ruvadi_core ruvadi_engine_ui ruvadi_engine_utf8
                  DECODERS core/Utf8.cpp engine/Base64.cpp engine/Utf8Sequence.h engine/ui/Utf.cpp
                           protocol/runtime/Utf8.cpp)
