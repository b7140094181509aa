# StrideLink replies: the tracker's settings and registration replies on arbitrary bytes, handed to the native
# library's stand-in, opened at run time, as the tracker bridge hands them.
ruvadi_add_fuzzer(fuzz_stridelink_reply SOURCES ${CMAKE_CURRENT_LIST_DIR}/StrideLinkReplyFuzz.cpp
                  LIBS ruvadi_protocol ${CMAKE_DL_LIBS})
add_dependencies(fuzz_stridelink_reply stridelink)
target_compile_definitions(fuzz_stridelink_reply PRIVATE RUVADI_STRIDELINK_LIBRARY="$<TARGET_FILE:stridelink>")
