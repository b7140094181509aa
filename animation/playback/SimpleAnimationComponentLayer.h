#pragma once
// The two layers of the simple animation component: the default layer, always at full weight, and the one-shot
// layer above it, silent until faded in.

#include <array>
#include <cstdint>

namespace Ruvadi::Animation::Playback
{

enum class SimpleAnimationComponentLayer : std::int32_t
{
    Default = 0,
    Oneshot = 1,
};

// The values of a layer enumeration in declaration order; an animation component builds one layer per value.
template <typename T> struct AnimationLayerValues;

template <> struct AnimationLayerValues<SimpleAnimationComponentLayer>
{
    static constexpr std::array<SimpleAnimationComponentLayer, 2> kValues{SimpleAnimationComponentLayer::Default,
                                                                          SimpleAnimationComponentLayer::Oneshot};
};

} // namespace Ruvadi::Animation::Playback
