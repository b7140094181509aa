/*
 * Looks the combat context up in the event's context list on every call and keeps no result, so
 * one condition can answer for many events.
 */
#include "combat/presentation/board/TargetDodgeCondition.h"

#include "combat/presentation/board/CombatAnimEventContextBase.h"

namespace Ruvadi::Combat::Presentation
{

bool TargetDodgeCondition::IsTrue(Engine::Transform* /*src*/, const Animation::Events::IAnimEventContextList* ctx) const
{
    const CombatAnimEventContextBase* combat = CombatAnimEventContextBase::Find(ctx);
    return combat != nullptr && !combat->DidCharacterDodge();
}

} // namespace Ruvadi::Combat::Presentation
