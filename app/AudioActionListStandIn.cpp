/*
 * Plays no sound: each Execute call appends a record to m_plays with the source's name, the
 * location's name and the actions the list holds.
 */
#include "app/AudioActionListStandIn.h"

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <memory>

namespace Ruvadi::App
{

void AudioActionListStandIn::Create()
{
    Core::Singleton<Cinematics::AudioActionListExtension::IPlayer>::Set(std::make_shared<AudioActionListStandIn>());
}

void AudioActionListStandIn::Execute(const Cinematics::AudioActionList& list, Engine::Transform& source,
                                     Engine::GameObject* location)
{
    // A null location is recorded as an empty name.
    Played played{source.Owner().Name(), location != nullptr ? location->Name() : std::string(), {}};
    // Nodes without an action context are skipped, so Actions can be shorter than the list.
    for (const auto& node : list.audioActions)
        if (const auto* context = node.ActionContext())
            played.Actions.push_back(std::string(Cinematics::AudioActionName(context->Action())) + " " +
                                     context->Name());
    m_plays.push_back(std::move(played));
}

} // namespace Ruvadi::App
