/*
 * Waits out a delay, then plays one clip on the object's animation component, which Start fetches
 * or adds. Start plays at once when there is no delay and an animator exists; otherwise Update
 * counts the time and plays. The started flag limits this automatic play to one attempt.
 */
#include "animation/playback/PlayDelayedAnimation.h"

#include "animation/playback/SimpleAnimationComponent.h"
#include "core/MiscHelper.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Animation::Playback
{

// Leaves the started flag alone, so a direct call does not cancel the delayed play.
ClipDataPtr PlayDelayedAnimation::ApplyAnimation()
{
    if (clip1 == nullptr || m_animComponent == nullptr)
        return nullptr;
    return m_animComponent->PlayAnimationClip(clip1, nullptr, 0.0f, SimpleAnimationComponentLayer::Default);
}

void PlayDelayedAnimation::Start()
{
    auto* animator = Owner().GetComponent<Engine::Animator>();
    // The clip starts while the model may still be out of view.
    if (animator != nullptr)
        animator->CullingMode = Engine::AnimatorCullingMode::AlwaysAnimate;
    m_animComponent = &Core::MiscHelper::GetOrAddComponent<SimpleAnimationComponent>(Owner());
    if (animator != nullptr && timeDelay <= 0.0f)
    {
        ApplyAnimation();
        m_hasStarted = true;
    }
}

void PlayDelayedAnimation::Update()
{
    // Counting and playing fall in separate frames: with a delay of 0.5 and frames of 0.25, two
    // updates fill the timer and the third plays. A delay of 0 without an animator plays on the
    // first update.
    if (timeDelay > m_delayTimer)
        m_delayTimer += GetRuntime().DeltaTime();
    else if (!m_hasStarted)
    {
        ApplyAnimation();
        // Set whatever ApplyAnimation returned, so a missing clip is not tried again.
        m_hasStarted = true;
    }
}

} // namespace Ruvadi::Animation::Playback
