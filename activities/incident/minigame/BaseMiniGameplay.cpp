/*
 * Turns a list of accuracy bands into a map keyed by success type, stopping with an error at the
 * first entry it cannot use.
 */
#include "activities/incident/minigame/BaseMiniGameplay.h"

#include "protocol/runtime/EnumNames.h"

#include <string>

namespace Ruvadi::Activities::Incident
{

Core::Result<BaseMiniGameplay::AccuracyMap>
BaseMiniGameplay::BuildAccuracyMap(const std::vector<Protos::Gmt::AccuracyRangeProto>& accuracies)
{
    using Protos::Gmt::SuccessType;
    AccuracyMap map;
    for (const auto& accuracy : accuracies)
    {
        const SuccessType type = accuracy.SuccessType;
        if (type != SuccessType::Miss && type != SuccessType::Good && type != SuccessType::Great &&
            type != SuccessType::Excellent)
            return Core::Error{Core::ErrorCode::InvalidInput,
                               "accuracy band of unknown success type " + std::to_string(static_cast<int>(type))};
        // emplace keeps the band already stored and reports false for a repeated type, so the
        // second band is refused rather than silently dropped.
        if (!map.emplace(type, accuracy).second)
            return Core::Error{Core::ErrorCode::InvalidInput,
                               std::string("success type listed twice: ") + std::string(Protocol::EnumName(type))};
    }
    // Both ends are required because _bestAccuracy and _worstAccuracy read them with at(), which
    // throws on a missing key; Good and Great may be absent.
    if (!map.contains(SuccessType::Excellent))
        return Core::Error{Core::ErrorCode::InvalidInput, "no Excellent accuracy band"};
    if (!map.contains(SuccessType::Miss))
        return Core::Error{Core::ErrorCode::InvalidInput, "no Miss accuracy band"};
    return map;
}

} // namespace Ruvadi::Activities::Incident
