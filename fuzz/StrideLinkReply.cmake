# StrideLink replies: the tracker's settings and registration replies through the client's tracker bridge, over our
# own plug-in library and the stand-in tracker library, both opened at run time as the app opens them.
ruvadi_add_fuzzer(fuzz_stridelink_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/StrideLinkReplyFuzz.cpp
                  LIBS ruvadi_device_stridelink ruvadi_engine ruvadi_platform_network ${CMAKE_DL_LIBS}
                  DECODERS device/stridelink/BackgroundApiServiceImpl.cpp
                           device/stridelink/RpcHelper.cpp
                           device/stridelink/RpcHelper.h)
add_dependencies(fuzz_stridelink_reply stridelink CorvaneLabsPlugin)
target_compile_definitions(fuzz_stridelink_reply PRIVATE RUVADI_STRIDELINK_LIBRARY="$<TARGET_FILE:stridelink>"
                           RUVADI_STRIDELINK_FOLDER="$<TARGET_FILE_DIR:stridelink>")
