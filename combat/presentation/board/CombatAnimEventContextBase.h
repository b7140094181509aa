#pragma once
// The combat context of a model's animation events: how the combat actions reach the fight. An action finds it in
// the event's context list (GetContextObject<CombatAnimEventContextBase>(true), which answers the derived kind) and
// lets it act on the attacker's current target: reactions, dodges and deaths. The actions themselves know nothing
// of the fight. Main thread only.
//
//     if (auto* combat = ctx->GetContextObject<CombatAnimEventContextBase>(true); combat && combat->HasValidTarget())
//         combat->SetupHitReact(CombatAnimationStateId::HitReact, nullptr);

#include "animation/events/IAnimEventContext.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatAnimationCriteriaStates.h"
#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Animation
{
struct AnimationSet;
}

namespace Ruvadi::Animation::Events
{
class IAnimEventContextList;
}

namespace Ruvadi::Combat::Presentation
{

class CombatAnimEventContextBase : public Engine::Component, public Animation::Events::IAnimEventContext
{
public:
    using BlendedSets = CharacterVisuals::BlendedSets;

    // The combat context among an event's contexts (a derived kind), or none.
    [[nodiscard]] static CombatAnimEventContextBase* Find(const Animation::Events::IAnimEventContextList* ctx);

    [[nodiscard]] virtual bool HasValidTarget() const = 0;
    virtual void PlayBlendedOneShotAnimationOnTarget(const BlendedSets& inSets, CombatAnimationStateId inState) = 0;
    virtual void PlayOneShotAnimationOnTarget(const Animation::AnimationSet& inSet, CombatAnimationStateId inState,
                                              const Animation::Playback::PlayAnimationData* inPlayAnimationData) = 0;
    // The hit reaction on the target: its death on a killing blow, else its dodge, block or the given reaction.
    virtual void SetupHitReact(CombatAnimationStateId inState,
                               const std::shared_ptr<const Animation::AnimationSet>& inSet) = 0;
    [[nodiscard]] virtual bool DidCharacterDodge() const = 0;
};

} // namespace Ruvadi::Combat::Presentation
