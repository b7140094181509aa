/*
 * Looks up the combat context in an event's context list; a null list gives null, so callers test
 * one pointer.
 */
#include "combat/presentation/board/CombatAnimEventContextBase.h"

#include "animation/events/IAnimEventContextList.h"

namespace Ruvadi::Combat::Presentation
{

CombatAnimEventContextBase* CombatAnimEventContextBase::Find(const Animation::Events::IAnimEventContextList* ctx)
{
    return ctx != nullptr ? ctx->GetContextObject<CombatAnimEventContextBase>(true) : nullptr;
}

} // namespace Ruvadi::Combat::Presentation
