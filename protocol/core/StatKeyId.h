#pragma once
// The flat id of a stat key, under which the player's stored stat record is filed: the stat value's name, and
// for a stat scoped to an object two underscores and the scope. Pure; callable from any thread.
//
//     StatKeyProto key;
//     key.SetStat(StatIdEnum::STAT_PLAYER_WALKED_METERS);
//     GetIdAsString(key).Value() == "STAT_PLAYER_WALKED_METERS"

#include "protocol/core/OperationResult.h"

#include <string>
#include <string_view>

namespace Ruvadi::Protos::Common
{

class StatKeyProto;

// The log group under which callers report a key that has no id.
inline constexpr std::string_view kStatKeyLogGroup = "common.stat_key_proto";

// The id string of key. A key with no member set, or whose stat is the invalid value 0, has no id: the result is
// an ArgumentOutOfRange failure whose message is the line to log at Error in kStatKeyLogGroup.
[[nodiscard]] Protocol::OperationResult<std::string> GetIdAsString(const StatKeyProto& key);

} // namespace Ruvadi::Protos::Common
