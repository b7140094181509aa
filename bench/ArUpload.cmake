# Upload response copy
# The response bridge's work for one chunk answer of 1 KiB: the copy of the library's buffer, its verification and
# the first read, against a plain copy of the same bytes.
ruvadi_add_bench(ruvadi_arupload_response_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UploadResponseCopyBench.cpp
                 LIBS ruvadi_arupload)
