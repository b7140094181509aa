# The upload schema from outside: whole-buffer deserialisation of both root types and the response bridge's copy.
ruvadi_add_fuzzer(fuzz_upload_schema SOURCES ${CMAKE_CURRENT_LIST_DIR}/UploadSchemaFuzz.cpp LIBS ruvadi_arupload
                  DECODERS arupload/schema/UploadObjects.cpp arupload/schema/UploadVerifier.cpp
                           arupload/schema/UploadTables.cpp arupload/schema/Table.cpp arupload/NativeCall.cpp)
