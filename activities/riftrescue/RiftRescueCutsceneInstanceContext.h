#pragma once
// The per-playback context of a rift rescue cutscene: the runtime models its swappable actors show, one per role
// (Cinematics::RoleReplacementContext; a role is added once, a second model for it is refused). Nothing in the
// client plays such a cutscene yet: a feature that should swap the hero's model in makes one, adds the hero's model
// under HeroActor and hands it to the cutscene. The models stay their maker's. Main thread only.
//
//     auto context = std::make_shared<RiftRescueCutsceneInstanceContext>();
//     context->AddReplacement(ActorRole::HeroActor, heroInstance);
//     cutscene.InstanceContext = context;

#include "activities/riftrescue/RiftRescueActorRole.h"
#include "cinematics/RoleReplacementContext.h"

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueCutsceneInstanceContext final : public Cinematics::RoleReplacementContext<ActorRole>
{
};

} // namespace Ruvadi::Activities::RiftRescue
