/*
 * Picks a cross-fade time by a linear scan of the authored entries, testing each entry's two ends
 * with the same wildcard rule and falling back to the default time.
 */
#include "combat/presentation/board/CombatBlendTimes.h"

#include <limits>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

bool CombatBlendTimeEntry::StatesEqual(CombatAnimationStateId first, CombatAnimationStateId second)
{
    // The wildcard test comes first, so Any against None matches while None against None falls
    // through to the false case below.
    if (first == CombatAnimationStateId::Any || second == CombatAnimationStateId::Any)
        return true;
    return first == second && first != CombatAnimationStateId::None;
}

bool CombatBlendTimeEntry::IsValid(CombatAnimationStateId inFrom, CombatAnimationStateId inTo) const
{
    return StatesEqual(inFrom, From) && StatesEqual(inTo, To);
}

CombatBlendTimes::CombatBlendTimes(float defaultBlendTime, std::vector<CombatBlendTimeEntry> entries)
    : _defaultBlendTime(defaultBlendTime), _entries(std::move(entries))
{
}

float CombatBlendTimes::GetBlendTime(CombatAnimationStateId from, CombatAnimationStateId to) const
{
    const CombatBlendTimeEntry* best = nullptr;
    std::int32_t bestPriority = std::numeric_limits<std::int32_t>::min();
    // The strict comparison keeps the earlier of two equal priorities: with matching entries of
    // priority 1, 5 and 5, the second wins because 5 > 5 fails for the third.
    for (const CombatBlendTimeEntry& entry : _entries)
        if (entry.Priority > bestPriority && entry.IsValid(from, to))
        {
            best = &entry;
            bestPriority = entry.Priority;
        }
    return best != nullptr ? best->Time : _defaultBlendTime;
}

std::shared_ptr<Engine::Component> CombatBlendTimes::Clone() const
{
    return std::make_shared<CombatBlendTimes>(_defaultBlendTime, _entries);
}

} // namespace Ruvadi::Combat::Presentation
