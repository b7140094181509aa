ruvadi_add_fuzzer(ruvadi_platform_bridge_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/BridgePayloadFuzz.cpp
                  LIBS ruvadi_platform
                  DECODERS platform/native/JsonPayload.h platform/native/DictArray.h
                           platform/native/ProxyMessageInfo.cpp platform/native/StringExtensions.cpp)
