#pragma once
// Reads a level's maximum number of uses from a use-limits record (start-combat checks, loadout slots).
// Stateless; any thread.

#include "protocol/core/UseLimitsCommon.msg.h"

#include <cstdint>

namespace Ruvadi::Platform::Network
{

class UseLimitsTrackerHelper
{
public:
    UseLimitsTrackerHelper() = delete;

    // The value of the last entry for this tier, or -1 when no entry names it.
    [[nodiscard]] static std::int32_t GetMaxUsages(const Protos::Common::UseLimitsProto& useLimits, std::int32_t tier);
};

} // namespace Ruvadi::Platform::Network
