#pragma once
// Reports a moment of the fight to the trigger bus: a combat trigger takes the trigger source of the fight's
// encounter (none without a visuals manager), then the bus activates it. Used by the visual states and the
// characters' visuals; main thread only.
//
//     Protos::Common::TriggerProto trigger;
//     trigger.MutableCombatTrigger().MutableOnActorDefeated().ActorLivingId = actorId;
//     ActivateCombatTrigger(std::move(trigger));

#include "protocol/core/Trigger.msg.h"

namespace Ruvadi::Combat::Presentation
{

void ActivateCombatTrigger(Protos::Common::TriggerProto trigger);

} // namespace Ruvadi::Combat::Presentation
