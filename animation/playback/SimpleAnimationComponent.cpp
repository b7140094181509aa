/*
 * Instantiates the two-layer animation component's template once, matching the header's extern
 * declaration, and creates its log group on first use.
 */
#include "animation/playback/SimpleAnimationComponent.h"

namespace Ruvadi::Animation::Playback
{

const Core::LogGroup& AnimationComponentLog()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("animation.simple_animation_component", Core::LogLevel::Error);
    return s_log;
}

template class AbstractAnimationComponent<SimpleAnimationComponentLayer>;

} // namespace Ruvadi::Animation::Playback
