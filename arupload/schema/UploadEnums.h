#pragma once
// The enums of tulm.schema.upload with the values exactly as the schema spells them. The union type codes are
// unsigned 8-bit, the statuses signed 8-bit; a value read from a buffer may lie outside the listed ones (an unknown
// code stays that code).

#include <cstdint>
#include <string_view>

namespace Tulm::Schema::Upload
{

enum class ServiceAuths : std::uint8_t
{
    NONE = 0,
    Anonymous = 1,
    GCSServiceAccount = 2,
    GCSSignedWriteURL = 3,
    GCSSignedComposeURL = 4,
};

enum class ServiceInfos : std::uint8_t
{
    NONE = 0,
    GCSServiceInfo = 1,
};

enum class ChunkStatus : std::int8_t
{
    none = 0,
    received = 1,
    stored = 2,
    rejected = 3,
    bad_state = 4,
};

// Declared by the schema; no field carries it.
enum class SessionStatus : std::int8_t
{
    uploading = 0,
    shutting_down = 1,
    shutdown = 2,
};

// The schema's name of a value; empty for a value the enum does not list.
[[nodiscard]] std::string_view EnumName(ServiceAuths value);
[[nodiscard]] std::string_view EnumName(ServiceInfos value);
[[nodiscard]] std::string_view EnumName(ChunkStatus value);
[[nodiscard]] std::string_view EnumName(SessionStatus value);

} // namespace Tulm::Schema::Upload
