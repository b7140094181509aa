# Upload response copy
# The response bridge's work for one chunk answer of 1 KiB: the copy of the library's buffer, its verification and
# the first read, against a plain copy of the same bytes.
ruvadi_add_bench(ruvadi_arupload_response_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/UploadResponseCopyBench.cpp
                 LIBS ruvadi_arupload)

# Chunk fetch
# The chunked upload service's chunk fetch of 1, 4 and 64 MiB against a plain read and copy of the same bytes, with
# the peak memory per chunk byte.
# Upload bindings
# The bindings' cost per chunk through the native upload library's stand-in: 1,000 chunks of 4 KiB.
ruvadi_add_bench(ruvadi_arupload_chunk_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ArUploadChunkFetchBench.cpp
                 LIBS ruvadi_arupload ruvadi_engine ${CMAKE_DL_LIBS})
if(TARGET ruvadi_arupload_chunk_bench)
    add_dependencies(ruvadi_arupload_chunk_bench spatik_client_platform)
endif()
