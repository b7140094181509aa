#pragma once
// The feature a screen belongs to, as a flag of FeatureState: the screen ids are exact (case-sensitive) and any
// other id belongs to no feature. Stateless; any thread.

#include "state/api/FeatureState.h"

#include <string_view>

namespace Ruvadi::State::Rules
{

class FeatureStateHelper
{
public:
    FeatureStateHelper() = delete;

    [[nodiscard]] static FeatureState GetFeatureStateBasedOnScreen(std::string_view screenId);
};

} // namespace Ruvadi::State::Rules
