/*
 * Turns each play of an audio animation-event action into a stored record, once Create has put a
 * shared instance in the player's singleton slot.
 */
#include "app/AudioAnimEventActionStandIn.h"

#include "animation/api/AudioAnimEventAction.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <memory>

namespace Ruvadi::App
{

void AudioAnimEventActionStandIn::Create()
{
    Core::Singleton<Animation::IAudioAnimEventActionPlayer>::Set(std::make_shared<AudioAnimEventActionStandIn>());
}

void AudioAnimEventActionStandIn::Play(const Animation::AudioAnimEventAction& action, Engine::Transform& source,
                                       const Animation::AnimEventContext* context,
                                       const Animation::AnimationEvent* animationEvent, std::int32_t attachFlags)
{
    // Only whether a context and an event were given is kept, not the pointers, so a record never
    // refers to an object that has since gone.
    m_plays.push_back(
        Played{action.Id, source.Owner().Name(), attachFlags, context != nullptr, animationEvent != nullptr});
}

} // namespace Ruvadi::App
