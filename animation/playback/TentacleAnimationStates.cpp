/*
 * Gives a tentacle prop its idle motion: Start finds or adds the animation component and
 * ApplyAnimation plays the clip on it, so ApplyAnimation returns null until Start has run.
 */
#include "animation/playback/TentacleAnimationStates.h"

#include "animation/playback/SimpleAnimationComponent.h"
#include "core/MiscHelper.h"
#include "engine/GameObject.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Animation::Playback
{

ClipDataPtr TentacleAnimationStates::ApplyAnimation()
{
    if (tentacleBaseIdle == nullptr || m_animComponent == nullptr)
        return nullptr;
    return m_animComponent->PlayAnimationClip(tentacleBaseIdle, nullptr, 0.0f, SimpleAnimationComponentLayer::Default);
}

void TentacleAnimationStates::Start()
{
    m_animComponent = &Core::MiscHelper::GetOrAddComponent<SimpleAnimationComponent>(Owner());
    // A prop without an Animator keeps the component but starts no clip.
    if (Owner().GetComponent<Engine::Animator>() != nullptr)
        ApplyAnimation();
}

} // namespace Ruvadi::Animation::Playback
