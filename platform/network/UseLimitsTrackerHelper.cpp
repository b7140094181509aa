/*
 * Scans the whole entry list without stopping at a match, so a later duplicate of a tier overrides
 * an earlier one.
 */
#include "platform/network/UseLimitsTrackerHelper.h"

namespace Ruvadi::Platform::Network
{

std::int32_t UseLimitsTrackerHelper::GetMaxUsages(const Protos::Common::UseLimitsProto& useLimits, std::int32_t tier)
{
    std::int32_t maxUsages = -1;
    for (const auto& entry : useLimits.MaxUsages->Entry)
    {
        if (entry.Level == tier)
            maxUsages = entry.Value;
    }
    return maxUsages;
}

} // namespace Ruvadi::Platform::Network
