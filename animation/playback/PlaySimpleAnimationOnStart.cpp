/*
 * Starts a configured list of clips on the object's existing animation component, once, in Start.
 * An empty list makes Awake request the component's removal. A single entry goes through the
 * one-clip call, while several are gathered by clip and started with one shared call, all with the
 * same fade time and layer.
 */
#include "animation/playback/PlaySimpleAnimationOnStart.h"

#include "animation/playback/SimpleAnimationComponent.h"
#include "core/LogGroup.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Animation::Playback
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("animation.play_simple_animation_on_start", Core::LogLevel::Error);
    return s_log;
}

} // namespace

void PlaySimpleAnimationOnStart::Awake()
{
    if (_animationsToUse.empty())
        GetRuntime().Destroy(*this);
}

void PlaySimpleAnimationOnStart::Start()
{
    auto* animation = Owner().GetComponent<SimpleAnimationComponent>();
    // Unlike a missing clip list, a missing animation component is reported, and none is added
    // here.
    if (animation == nullptr)
    {
        Log().Error("{0} has no animation component to start its clips on", Owner().Name());
        return;
    }
    if (_animationsToUse.size() == 1)
    {
        // Bound by reference, so the options pointer passed on refers to the stored entry and not
        // to a temporary copy.
        const auto& only = _animationsToUse.front();
        animation->PlayAnimationClip(only.Clip(), &only.GetPlayAnimationData(), _fadeTime, _animationLayer);
        return;
    }
    ClipsToPlay clips;
    // Clips are the keys, so emplace leaves an existing entry untouched. A list of A, B, A logs
    // one error and plays A and B, with A using the options of its first entry.
    for (const auto& entry : _animationsToUse)
        if (!clips.emplace(entry.Clip(), entry.GetPlayAnimationData()).second)
            Log().Error("{0} lists clip {1} twice; its first entry is played", Owner().Name(),
                        entry.Clip() != nullptr ? entry.Clip()->Name() : std::string());
    animation->PlayAnimationClips(clips, _fadeTime, _animationLayer);
}

} // namespace Ruvadi::Animation::Playback
