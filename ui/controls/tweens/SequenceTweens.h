#pragma once
// The tween library that the sequences of a scene build on: the runtime's own (initialised with the defaults and
// stepped in the runtime's tween stage from its first use).

namespace Ruvadi::Engine
{
class Component;
class TweenLibrary;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

[[nodiscard]] Engine::TweenLibrary& SequenceTweens(const Engine::Component& sequence);

// A time setting held as a float, as the double it was written as (to the microsecond): 0.2f is 0.2000000030 as a
// double, which would end a 0.2 s tween one frame late on frames that sum to exactly 0.2.
[[nodiscard]] double Seconds(float seconds);

} // namespace Ruvadi::UI::Controls::Tweens
