#pragma once
// The cutscene actor of a pack-opening reveal that shows the model registered for its role (the hero won, the AR
// stage) in the cutscene's PackOpeningCutsceneInstanceContext (Cinematics::RoleSwappableMeshActor). Its description
// kind is "PackOpeningSwappableMeshActor" with the one field "role" (0 to 2). Main thread only.
//
//     auto& hero = cutsceneObject.AddComponent<PackOpeningSwappableMeshActor>();
//     hero._role = ActorRole::HeroActor;

#include "cinematics/CutsceneKinds.h"
#include "cinematics/RoleSwappableMeshActor.h"
#include "economy/packopening/ActorRole.h"

#include <memory>
#include <string>

namespace Ruvadi::Economy::PackOpening
{

class PackOpeningSwappableMeshActor final : public Cinematics::RoleSwappableMeshActor
{
public:
    static constexpr const char* kKindName = "PackOpeningSwappableMeshActor";

    ActorRole _role = ActorRole::NONE;

    [[nodiscard]] std::string KindName() const override { return kKindName; }
    // The model of _role in a PackOpeningCutsceneInstanceContext; null in any other context.
    [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshInstance>
    Replacement(const Cinematics::CutsceneInstanceContext* context) const override;

    // The description kind's factory.
    [[nodiscard]] static Cinematics::CutsceneKinds::ActorFactory Factory();

    using Instance = Cinematics::RoleSwappableMeshActor::Instance;
};

} // namespace Ruvadi::Economy::PackOpening
