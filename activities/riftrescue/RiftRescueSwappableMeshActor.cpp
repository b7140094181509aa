/*
 * Finds the lent model for an actor's role in a rift rescue playback context, and supplies the
 * factory that builds such an actor from its JSON description for a kinds registry.
 */
#include "activities/riftrescue/RiftRescueSwappableMeshActor.h"

#include "activities/riftrescue/RiftRescueCutsceneInstanceContext.h"

namespace Ruvadi::Activities::RiftRescue
{

std::shared_ptr<Avatar::Mesh::IMeshInstance>
RiftRescueSwappableMeshActor::Replacement(const Cinematics::CutsceneInstanceContext* context) const
{
    // The cast gives null both for a null context and for one of another type, so both end in no
    // replacement.
    const auto* rescue = dynamic_cast<const RiftRescueCutsceneInstanceContext*>(context);
    return rescue != nullptr ? rescue->GetRoleReplacement(_role) : nullptr;
}

Cinematics::CutsceneKinds::ActorFactory RiftRescueSwappableMeshActor::Factory()
{
    return [](Engine::GameObject& object, const nlohmann::json& fields,
              const Cinematics::KindReadScope&) -> Core::Result<Cinematics::AbstractActor*>
    {
        Cinematics::KindFields read(fields, kKindName);
        int role = 0;
        read.Int("role", role, static_cast<int>(ActorRole::NONE), static_cast<int>(ActorRole::HeroActor));
        read.OnlyKnown({"role"});
        // Errors are returned before AddComponent, so a refused description leaves the object
        // without this actor.
        if (!read.Ok())
            return *read.FirstError();
        auto& actor = object.AddComponent<RiftRescueSwappableMeshActor>();
        actor._role = static_cast<ActorRole>(role);
        return static_cast<Cinematics::AbstractActor*>(&actor);
    };
}

Core::Result<void> RiftRescueSwappableMeshActor::AddKind(Cinematics::ICutsceneKinds& kinds)
{
    return kinds.AddActorKind(kKindName, Factory());
}

} // namespace Ruvadi::Activities::RiftRescue
