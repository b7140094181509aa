#pragma once
// The animation component of every animated model: two layers, Default (always at full weight) and Oneshot
// (silent until faded in above it). Main thread only.

#include "animation/playback/AbstractAnimationComponent.h"
#include "animation/playback/SimpleAnimationComponentLayer.h"

namespace Ruvadi::Animation::Playback
{

extern template class AbstractAnimationComponent<SimpleAnimationComponentLayer>;

class SimpleAnimationComponent : public AbstractAnimationComponent<SimpleAnimationComponentLayer>
{
};

} // namespace Ruvadi::Animation::Playback
