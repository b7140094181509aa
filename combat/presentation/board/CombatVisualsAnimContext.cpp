/*
 * Resolves the target of the character that plays the clip and runs each animation call on that
 * target's visuals. TargetVisuals is the one route there and is walked afresh on each call, so a
 * change of target takes effect with the next event. The hit reaction and the dodge query only
 * read the KillingBlow, Dodged and Blocked flags, which must therefore be set on the target before
 * the clip's event fires.
 */
#include "combat/presentation/board/CombatVisualsAnimContext.h"

#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/OnCharacterDeath.h"
#include "core/StaticCh.h"

namespace Ruvadi::Combat::Presentation
{

CharacterVisuals* CombatVisualsAnimContext::TargetVisuals() const
{
    // The lock holds the character only for this walk; the returned pointer carries no ownership,
    // so use it within the call and don't store it.
    const auto character = Character.lock();
    if (character == nullptr)
        return nullptr;
    const CharacterVisuals* visuals = character->Visuals();
    if (visuals == nullptr)
        return nullptr;
    const CombatCharacter* target = visuals->Target();
    return target != nullptr ? target->Visuals() : nullptr;
}

bool CombatVisualsAnimContext::HasValidTarget() const
{
    return TargetVisuals() != nullptr;
}

void CombatVisualsAnimContext::PlayBlendedOneShotAnimationOnTarget(const BlendedSets& inSets,
                                                                   CombatAnimationStateId inState)
{
    if (CharacterVisuals* target = TargetVisuals())
        (void)target->PlayOneshotAnimationBlended(inSets, inState);
}

void CombatVisualsAnimContext::PlayOneShotAnimationOnTarget(
    const Animation::AnimationSet& inSet, CombatAnimationStateId inState,
    const Animation::Playback::PlayAnimationData* inPlayAnimationData)
{
    if (CharacterVisuals* target = TargetVisuals())
        (void)target->PlayOneshotAnimation(inSet, inState, inPlayAnimationData);
}

void CombatVisualsAnimContext::SetupHitReact(CombatAnimationStateId inState,
                                             const std::shared_ptr<const Animation::AnimationSet>& inSet)
{
    CharacterVisuals* target = TargetVisuals();
    if (target == nullptr)
        return;
    if (target->KillingBlow)
    {
        // The announcement goes out before the death clip is started, and the return below keeps a
        // dodge or block flag from replacing that clip.
        Ruvadi::Core::StaticCh<OnCharacterDeath>::Send(OnCharacterDeath{target->Character()});
        (void)target->PlayMostRelevantOneShot(nullptr, CombatAnimationStateId::Death);
        return;
    }
    // Dodge is tested first: a target with both flags set plays Dodge, never Block.
    const CombatAnimationStateId state = target->Dodged    ? CombatAnimationStateId::Dodge
                                         : target->Blocked ? CombatAnimationStateId::Block
                                                           : inState;
    // The given set goes with inState, so it is dropped once a dodge or block has replaced that
    // state.
    if (target->Dodged || target->Blocked || inSet == nullptr)
        (void)target->PlayMostRelevantOneShot(nullptr, state);
    else
        (void)target->PlayOneshotAnimation(*inSet, state, nullptr);
}

bool CombatVisualsAnimContext::DidCharacterDodge() const
{
    const CharacterVisuals* target = TargetVisuals();
    return target != nullptr && target->Dodged;
}

} // namespace Ruvadi::Combat::Presentation
