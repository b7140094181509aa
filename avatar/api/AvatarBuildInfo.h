#pragma once
// How an avatar model is built: optimised or not, the animation graph its animator plays (asked for when the model
// is assembled) and the features it is built for, which GetAvatarInstances matches. Plain value.

#include "state/api/FeatureState.h"

#include <functional>

namespace Ruvadi::Engine
{
class AnimatorController;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar
{

struct AvatarBuildInfo
{
    bool Optimize = false;
    // The graph to play, or null for the model's own.
    std::function<const Engine::AnimatorController*()> GetGraph;
    State::FeatureState Feature = State::FeatureState::None;
};

} // namespace Ruvadi::Avatar
