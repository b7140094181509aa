/*
 * Hands the authored action list, held by value, to the audio executor each time the event fires.
 */
#include "animation/events/AudioAnimEventAction.h"

#include "cinematics/audio/api/AudioActionListExtension.h"

#include <utility>

namespace Ruvadi::Animation::Events
{

AudioAnimEventAction::AudioAnimEventAction(Cinematics::Audio::AudioActionList actions) : _actions(std::move(actions)) {}

void AudioAnimEventAction::OnEvent(Engine::Transform* src, IAnimEventContextList* /*ctx*/,
                                   const Engine::FiredAnimationEvent* /*e*/,
                                   Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    // The null third argument means no separate location; a null source is passed on, not tested
    // here.
    Cinematics::Audio::AudioActionListExtension::Execute(&_actions, src, nullptr);
}

} // namespace Ruvadi::Animation::Events
