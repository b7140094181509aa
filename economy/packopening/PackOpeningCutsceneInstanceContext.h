#pragma once
// The per-playback context of a pack-opening cutscene: the runtime models that its swappable actors show, one per
// role (Cinematics::RoleReplacementContext). The context does not own the models; the reveal that made them disposes
// them after the playback. Main thread only.
//
//     auto context = std::make_shared<PackOpeningCutsceneInstanceContext>();
//     context->AddReplacement(ActorRole::HeroActor, heroInstance);
//     cutscene.InstanceContext = context;

#include "cinematics/RoleReplacementContext.h"
#include "economy/packopening/ActorRole.h"

namespace Ruvadi::Economy::PackOpening
{

class PackOpeningCutsceneInstanceContext final : public Cinematics::RoleReplacementContext<ActorRole>
{
};

} // namespace Ruvadi::Economy::PackOpening
