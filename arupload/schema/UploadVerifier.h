#pragma once
// Checks that bytes from outside are a well-formed finished buffer of one of the two root types before any accessor
// reads them: every offset, vtable, string, vector and nested table lies inside the bytes, the required fields of a
// service account are present, and nesting and table counts stay within FlatBuffers' default limits. A union member
// of a code the schema does not list is left unread (it reads as no value). The bytes begin with the root offset
// (no size prefix, no identifier).

#include <cstdint>
#include <span>

namespace Tulm::Schema::Upload
{

[[nodiscard]] bool VerifyUploadChunkRequestBuffer(std::span<const std::uint8_t> bytes);
[[nodiscard]] bool VerifyUploadChunkResponseBuffer(std::span<const std::uint8_t> bytes);

} // namespace Tulm::Schema::Upload
