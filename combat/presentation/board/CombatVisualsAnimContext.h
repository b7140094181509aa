#pragma once
// The combat context every combat character's model carries (added by its visuals): the actions of the animation
// events of that character's clips act on its current target (the owning actor's target character). Every
// operation does nothing, or answers false, while the character, its visuals or its target are missing. Main thread
// only.
//
//     model.AddComponent<CombatVisualsAnimContext>().Character = character;

#include "combat/presentation/board/CombatAnimEventContextBase.h"

#include <memory>

namespace Ruvadi::Combat::Presentation
{

class CombatCharacter;

class CombatVisualsAnimContext final : public CombatAnimEventContextBase
{
public:
    // The attacker whose animation fires the events; not kept alive.
    std::weak_ptr<CombatCharacter> Character;

    // Character is set, has visuals, and its visuals have a target with visuals.
    [[nodiscard]] bool HasValidTarget() const override;
    void PlayBlendedOneShotAnimationOnTarget(const BlendedSets& inSets, CombatAnimationStateId inState) override;
    void PlayOneShotAnimationOnTarget(const Animation::AnimationSet& inSet, CombatAnimationStateId inState,
                                      const Animation::Playback::PlayAnimationData* inPlayAnimationData) override;
    // A killing blow announces OnCharacterDeath and plays the most relevant Death one-shot, whatever else is set.
    // Otherwise Dodge when dodged, Block when blocked, else inState: the most relevant one-shot of that state when
    // the target dodged or blocked or no set is given, else the given set as a one-shot of inState.
    void SetupHitReact(CombatAnimationStateId inState,
                       const std::shared_ptr<const Animation::AnimationSet>& inSet) override;
    [[nodiscard]] bool DidCharacterDodge() const override;

private:
    // The target's visuals, or none.
    [[nodiscard]] CharacterVisuals* TargetVisuals() const;
};

} // namespace Ruvadi::Combat::Presentation
