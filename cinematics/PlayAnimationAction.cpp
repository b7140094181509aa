/*
 * Plays an animation clip by writing the clip, its rig, time and weight into the attribute list on
 * each tick. DoTick fixes the start frame on its first tick, derives the duration, and from the
 * fade-out start on writes the clip to the Previous attributes instead of the current ones. Fixup
 * comes first: it creates m_target and has the model's loader load the clip's animation events.
 */
#include "cinematics/PlayAnimationAction.h"

#include "animation/events/IAnimEventLoader.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/api/IPlaybackContext.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"

#include <any>
#include <cmath>

namespace Ruvadi::Cinematics
{

namespace
{

constexpr float kFramesPerSecond = 30.0f;

// Needs a clip: Default is resolved by dereferencing _clip, so DoTick checks for null before
// calling this.
AnimationWrapMode EffectiveWrap(const PlayAnimationAction& action)
{
    if (action._wrapMode != AnimationWrapMode::Default)
        return action._wrapMode;
    return action._clip->IsLooping() ? AnimationWrapMode::Loop : AnimationWrapMode::Once;
}

} // namespace

std::unique_ptr<AbstractActionInstance> PlayAnimationAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void PlayAnimationAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    m_target = m_action._target.Instantiate(context);
    if (m_action._clip == nullptr || Actor() == nullptr)
        return;
    if (Engine::GameObject* model = Actor()->GetRootGameObject())
        if (auto* loader = model->GetComponent<Animation::Events::IAnimEventLoader>())
            loader->LoadAnimEventsForAnimation(m_action._clip.get());
}

ActionState PlayAnimationAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    const PlayAnimationAction& a = m_action;
    if (a._clip == nullptr)
        return ActionState::Done;
    // A negative m_startFrame means not started. The start pose is written on this one tick, so
    // later changes to position and rotation are not overwritten.
    if (m_startFrame < 0.0f)
    {
        m_startFrame = frame;
        if (a._setTranform)
        {
            dest.Set(Attribute::Position, a._startPosition);
            dest.Set(Attribute::Rotation, a._startRotation);
        }
    }
    const AnimationWrapMode wrap = EffectiveWrap(a);
    const float length = a._clip->Length() * kFramesPerSecond;
    float duration = static_cast<float>(a._duration);
    // A duration of 0 or less counts back from the clip's natural end. A 60 frame clip with offset
    // 10 and duration -5 has a span of 50 and plays 45 frames; PingPong doubles the span to 100
    // and plays 95.
    if (a._duration <= 0)
    {
        float span = std::ceil(length - static_cast<float>(a._frameOffset));
        if (wrap == AnimationWrapMode::PingPong)
            span *= 2.0f;
        duration = static_cast<float>(a._duration) + span;
    }
    const auto rig = a._useRigType ? a._rigType : Animation::AnimationRigType::Child;
    // Starting at frame 100 with duration 45 and 10 fade-out frames, the fade runs from 135 and
    // the action is done at 145.
    const float fadeOutStart = m_startFrame + duration - static_cast<float>(a._fadeOutFrames);
    const bool fadingOut = frame >= fadeOutStart;
    if (fadingOut)
    {
        dest.Set(Attribute::PreviousAnimation, std::any(a._clip));
        dest.Set(Attribute::PreviousRigTypeSet, std::any(a._useRigType));
        dest.Set(Attribute::PreviousAnimationSourceRig, std::any(rig));
        dest.Set(Attribute::PreviousAnimationTargetRig, std::any(rig));
        // An empty value clears the current animation, leaving the clip only in the Previous
        // attributes.
        dest.Set(Attribute::Animation, std::any());
    }
    else
    {
        dest.Set(Attribute::CurrentRigTypeSet, std::any(a._useRigType));
        dest.Set(Attribute::AnimationSourceRig, std::any(rig));
        dest.Set(Attribute::AnimationTargetRig, std::any(rig));
        dest.Set(Attribute::Animation, std::any(a._clip));
    }
    // Comes after the clip attributes, so the final tick still hands the clip over, but before
    // time and root motion, which that tick leaves alone.
    if (frame >= m_startFrame + duration || (a._useTargetActionDuration && TargetIsDone()))
        return ActionState::Done;
    dest.Set(Attribute::RootMotion, a._applyRootMotion ? 1.0f : 0.0f);
    const float d = frame - m_startFrame;
    float t = d + static_cast<float>(a._frameOffset);
    switch (wrap)
    {
    // The time is passed on unwrapped and may run past the clip's length.
    case AnimationWrapMode::Loop:
        break;
    case AnimationWrapMode::PingPong:
        if (length > 0.0f)
        {
            // Folds the time into one there-and-back cycle, then mirrors the second half. With
            // length 60, 130 becomes 10 and 70 becomes 50. A zero length would divide by zero,
            // hence the outer check.
            if (t >= 2.0f * length)
                t -= 2.0f * length * std::floor(t / (2.0f * length));
            if (t > length)
                t = 2.0f * length - t;
        }
        else
            t = 0.0f;
        break;
    default:
        // Holds the last frame once the clip has run out.
        if (t >= length)
            t = length;
        break;
    }
    dest.Set(fadingOut ? Attribute::PreviousAnimationTime : Attribute::AnimationTime, t / kFramesPerSecond);
    if (!fadingOut)
    {
        const float fadeIn = static_cast<float>(a._fadeInFrames);
        // The weight rises with the frames since the start, without the frame offset: 3 frames
        // into a 10 frame fade it is 0.3. The check for more than 0 fade-in frames keeps the
        // division valid.
        dest.Set(Attribute::AnimationWeight, a._fadeInFrames > 0 && d < fadeIn ? d / fadeIn : 1.0f);
    }
    return fadingOut ? ActionState::Ending : ActionState::Running;
}

} // namespace Ruvadi::Cinematics
