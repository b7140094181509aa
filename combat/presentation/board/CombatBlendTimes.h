#pragma once
// The combat blend-time table (the combat settings' BlendTimes): the cross-fade time between the combat animation
// state a character leaves and the one it enters. The matching entry of the highest priority wins (the earliest of
// equal priority); without one, the default time. Authored; main thread only.
//
//     const float blend = settings.BlendTimes->GetBlendTime(CombatAnimationStateId::RestingIdle,
//                                                           CombatAnimationStateId::HitReact);

#include "combat/presentation/board/CombatAnimationCriteriaStates.h"
#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

struct CombatBlendTimeEntry
{
    CombatAnimationStateId From = CombatAnimationStateId::Any;
    CombatAnimationStateId To = CombatAnimationStateId::Any;
    float Time = 0.0f; // seconds
    std::int32_t Priority = 0;

    // One side matches when either state is Any, or both are equal and not None: None is matched only by a
    // wildcard, never by None itself.
    [[nodiscard]] static bool StatesEqual(CombatAnimationStateId first, CombatAnimationStateId second);
    [[nodiscard]] bool IsValid(CombatAnimationStateId inFrom, CombatAnimationStateId inTo) const;
};

class CombatBlendTimes final : public Engine::Component
{
public:
    CombatBlendTimes() = default;
    CombatBlendTimes(float defaultBlendTime, std::vector<CombatBlendTimeEntry> entries);

    // Seconds.
    [[nodiscard]] float GetBlendTime(CombatAnimationStateId from, CombatAnimationStateId to) const;

    [[nodiscard]] float DefaultBlendTime() const { return _defaultBlendTime; }
    [[nodiscard]] const std::vector<CombatBlendTimeEntry>& Entries() const { return _entries; }

    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

private:
    float _defaultBlendTime = 0.2f;
    std::vector<CombatBlendTimeEntry> _entries;
};

} // namespace Ruvadi::Combat::Presentation
