# Core protocol messages: the call envelope and its codes.
list(APPEND RUVADI_PROTO_FILES core/Rpc.proto)
