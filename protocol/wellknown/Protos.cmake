list(APPEND RUVADI_PROTO_FILES wellknown/Empty.proto wellknown/FieldMask.proto)
