#pragma once
// The feature condition of an animation-event entry: what the player sees now (the UI manager's current feature) is
// among the allowed features; no feature at all always passes, and without a UI manager it fails. Main thread only.

#include "animation/events/IAnimEventCondition.h"
#include "state/api/FeatureState.h"

#include <string>

namespace Ruvadi::Animation::Events
{

class FeatureAnimEventCondition final : public IAnimEventCondition
{
public:
    FeatureAnimEventCondition(std::string name, State::FeatureState allowedFeatures);

    // True when every bit of the current feature is in _allowedFeatures (None always); false without a UI manager.
    [[nodiscard]] bool IsTrue(Engine::Transform* src, const IAnimEventContextList* ctx) const override;
    [[nodiscard]] const std::string& Name() const override { return m_name; }
    [[nodiscard]] State::FeatureState AllowedFeatures() const { return _allowedFeatures; }

private:
    std::string m_name;
    State::FeatureState _allowedFeatures;
};

} // namespace Ruvadi::Animation::Events
