#include "cinematics/actors/VirtualActor.h"

#include "cinematics/AttributeChecks.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Ruvadi::Cinematics::Actors
{

std::unique_ptr<AbstractActorInstance> VirtualActor::DoInstantiate(IPlaybackContext& /*context*/)
{
    return std::make_unique<Instance>(*this);
}

VirtualActor::Instance::Instance(const VirtualActor& actor)
    : AbstractActorInstance(actor), m_pos(actor.Owner().GetTransform().LocalPosition)
{
}

Engine::Vector3 VirtualActor::Instance::GetVector3(Attribute attribute) const
{
    return attribute == Attribute::Position ? m_pos : Engine::Vector3{};
}

void VirtualActor::Instance::Set(Attribute attribute, Engine::Vector3 value)
{
    // A point that is not finite would carry into every move or look at it: refused, the old one kept.
    if (attribute == Attribute::Position && AcceptsFinite(Data(), attribute, value))
        m_pos = value;
}

} // namespace Ruvadi::Cinematics::Actors
