/*
 * Slows the event source's animation through its SimpleAnimationComponent, but only when the
 * settings service is present and hit pause is on; the context, event and attach point play no
 * part.
 */
#include "animation/events/AnimationPauseAction.h"

#include "animation/playback/SimpleAnimationComponent.h"
#include "boot/IGameSettingsManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Ruvadi::Animation::Events
{

AnimationPauseAction::AnimationPauseAction(float timeScale, int numFrames)
    : _timeScale(timeScale), _numFrames(numFrames)
{
}

void AnimationPauseAction::OnEvent(Engine::Transform* src, IAnimEventContextList* /*ctx*/,
                                   const Engine::FiredAnimationEvent* /*e*/,
                                   Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    const auto* settings = Core::Singleton<Boot::IGameSettingsManager>::Get(); // none: no player choice, no pause
    if (settings == nullptr || !settings->IsHitPauseEnabled() || src == nullptr)
        return;
    // With the default arguments this asks for scale 0 over 5 frames at 30 per second, about 0.17
    // s.
    if (auto* animation = src->Owner().GetComponent<Playback::SimpleAnimationComponent>())
        animation->SetTimeScale(_timeScale, _numFrames);
}

} // namespace Ruvadi::Animation::Events
