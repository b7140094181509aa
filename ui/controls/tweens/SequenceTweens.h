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

} // namespace Ruvadi::UI::Controls::Tweens
