#pragma once
// The root-motion player (animation/playback/ScaledRootMotAnimComponent.h), named here for the folders built
// before the animation library, which hold it by pointer; they reach it through IAnimationComponents.

namespace Ruvadi::Animation::Playback
{
class ScaledRootMotAnimComponent;
} // namespace Ruvadi::Animation::Playback
