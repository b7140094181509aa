/*
 * Gives a cutscene actor the model registered for its role, and builds such actors from their
 * description fields.
 */
#include "economy/packopening/PackOpeningSwappableMeshActor.h"

#include "economy/packopening/PackOpeningCutsceneInstanceContext.h"

namespace Ruvadi::Economy::PackOpening
{

std::shared_ptr<Avatar::Mesh::IMeshInstance>
PackOpeningSwappableMeshActor::Replacement(const Cinematics::CutsceneInstanceContext* context) const
{
    // The cast gives null for a null context as well as for one of another type, so both mean no
    // replacement.
    const auto* reveal = dynamic_cast<const PackOpeningCutsceneInstanceContext*>(context);
    return reveal != nullptr ? reveal->GetRoleReplacement(_role) : nullptr;
}

Cinematics::CutsceneKinds::ActorFactory PackOpeningSwappableMeshActor::Factory()
{
    return [](Engine::GameObject& object, const nlohmann::json& fields,
              const Cinematics::KindReadScope&) -> Core::Result<Cinematics::AbstractActor*>
    {
        Cinematics::KindFields read(fields, kKindName);
        int role = 0;
        // The bounds are the first and last role, so the cast to ActorRole below yields a declared
        // one; 3 is an error.
        read.Int("role", role, static_cast<int>(ActorRole::NONE), static_cast<int>(ActorRole::Stage));
        read.OnlyKnown({"role"});
        // Checked before AddComponent, so a bad description leaves the object without a half-set
        // actor.
        if (!read.Ok())
            return *read.FirstError();
        auto& actor = object.AddComponent<PackOpeningSwappableMeshActor>();
        actor._role = static_cast<ActorRole>(role);
        return static_cast<Cinematics::AbstractActor*>(&actor);
    };
}

} // namespace Ruvadi::Economy::PackOpening
