#pragma once
// An authored set of animations by priority that a model picks its most relevant animation from (content). Only
// named here: the actors that take one pass it on. Main thread only.

#include "engine/DataAsset.h"

namespace Ruvadi::Animation
{

class AnimationPrioritySet final : public Engine::DataAsset
{
public:
    using DataAsset::DataAsset;
};

} // namespace Ruvadi::Animation
