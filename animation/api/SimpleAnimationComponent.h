#pragma once
// The animation component of every animated model (animation/playback/SimpleAnimationComponent.h), named here for
// the folders built before the animation library; they reach it through IAnimationComponents.

namespace Ruvadi::Animation::Playback
{
class SimpleAnimationComponent;
} // namespace Ruvadi::Animation::Playback
