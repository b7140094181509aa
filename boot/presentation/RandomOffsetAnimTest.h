#pragma once
// Starts an object's animation at a random point: when the object starts, the state its state machine is in plays
// again from a normalised time drawn uniformly from [0, 1] (the runtime's random source), so copies of one animated
// object run out of step. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Boot::Presentation
{

class RandomOffsetAnimTest final : public Engine::Component
{
protected:
    void Start() override;
};

} // namespace Ruvadi::Boot::Presentation
