#pragma once
// The feature a screen belongs to, as a flag of FeatureState: the screen ids are exact (case-sensitive) and any
// other id belongs to no feature; and the names of a flag set, as logs and road lines show it. Stateless; any
// thread.

#include "state/api/FeatureState.h"

#include <string>
#include <string_view>

namespace Ruvadi::State::Rules
{

class FeatureStateHelper
{
public:
    FeatureStateHelper() = delete;

    [[nodiscard]] static FeatureState GetFeatureStateBasedOnScreen(std::string_view screenId);
    // The names of the set flags joined by "|" in flag order ("Map|Roster"); "None" for no flag.
    [[nodiscard]] static std::string Name(FeatureState feature);
};

} // namespace Ruvadi::State::Rules
