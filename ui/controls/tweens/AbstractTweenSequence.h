#pragma once
// The scene component most tween sequences derive from: an engine component with the five sequence operations
// left to the derived class. The parallel and series tween controls hold their children as these. A derived
// sequence states what its timelines do when its object is destroyed (most kill them without completing them, in
// OnDestroy). Main thread only.

#include "engine/Component.h"
#include "ui/controls/tweens/ITweenSequence.h"

namespace Ruvadi::UI::Controls::Tweens
{

class AbstractTweenSequence : public Engine::Component, public ITweenSequence
{
protected:
    AbstractTweenSequence() = default;
};

} // namespace Ruvadi::UI::Controls::Tweens
