#include "arupload/schema/UUID.h"

namespace Tulm::Schema
{

flatbuffers::Offset<UUID> UUID::CreateUUID(flatbuffers::FlatBufferBuilder& builder, std::uint64_t upper,
                                           std::uint64_t lower)
{
    // 16 is a multiple of 8, so aligning now leaves the struct aligned once both halves are in.
    builder.Align(kAlignment);
    builder.PushElement(lower);
    return flatbuffers::Offset<UUID>(builder.PushElement(upper));
}

} // namespace Tulm::Schema
