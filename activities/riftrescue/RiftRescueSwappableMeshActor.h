#pragma once
// The cutscene actor of a rift rescue cutscene that shows the model its RiftRescueCutsceneInstanceContext lends its
// role (the hero), with the cutscene's placement, visibility and animation tracks (Cinematics::RoleSwappableMeshActor:
// nothing shown without a lent model in a live playback, the authoring model or "[missing:NAME]" in a preview). Its
// description kind is "RiftRescueSwappableMeshActor" with the one field "role" (0 or 1). Main thread only.
//
//     auto& hero = cutsceneObject.AddComponent<RiftRescueSwappableMeshActor>();
//     hero._role = ActorRole::HeroActor;

#include "activities/riftrescue/RiftRescueActorRole.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/RoleSwappableMeshActor.h"

#include <memory>
#include <string>

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueSwappableMeshActor final : public Cinematics::RoleSwappableMeshActor
{
public:
    static constexpr const char* kKindName = "RiftRescueSwappableMeshActor";

    ActorRole _role = ActorRole::NONE;

    [[nodiscard]] std::string KindName() const override { return kKindName; }
    // The model of _role in a RiftRescueCutsceneInstanceContext; null in any other context.
    [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshInstance>
    Replacement(const Cinematics::CutsceneInstanceContext* context) const override;

    // The description kind's factory.
    [[nodiscard]] static Cinematics::CutsceneKinds::ActorFactory Factory();
    // Adds the kind to a cutscene kinds registry.
    static Core::Result<void> AddKind(Cinematics::ICutsceneKinds& kinds);
};

} // namespace Ruvadi::Activities::RiftRescue
