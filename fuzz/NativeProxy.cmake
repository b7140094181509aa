# The Android side of the bridge through the client's proxy manager and proxies: the dispatch of its messages by proxy
# id, mode, request id and name, every response record the client's services expect, and the handlers it serves.
ruvadi_add_fuzzer(platform_native_proxy_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/NativeProxyFuzz.cpp
                  LIBS ruvadi_platform ruvadi_engine
                  DECODERS platform/native/NativeProxy.cpp
                           platform/native/NativeProxy.h
                           platform/native/NativeProxyManager.cpp
                           platform/native/ProxyMessageInfo.cpp
                           platform/native/JsonPayload.h)
