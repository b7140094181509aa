# Messages the game's network module defines for the protocol.
list(APPEND RUVADI_PROTO_FILES
    network/Chat.proto
    network/PoiserviceSasRpc.proto
)
