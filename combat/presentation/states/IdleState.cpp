/*
 * Sets up the resting picture between combat events and keeps the input status current. Enter
 * poses the hero, then, unless an end-of-round event is cached, handles the player's turn and the
 * enemy line-up. Enter, Activate and Update all end in the runner's input check, while Exit takes
 * back the tutorial highlight. Hero and target are looked up afresh on each call, so the state
 * stores neither.
 */
#include "combat/presentation/states/IdleState.h"

#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/states/StateCharacters.h"

namespace Ruvadi::Combat::Presentation
{

namespace
{
// The friendly hero on the board: the selected one, else the first.
CombatCharacter* FriendlyHero(const CombatRunner& runner)
{
    const auto* friendly = runner.FriendlyActorPlayer();
    if (friendly == nullptr)
        return nullptr;
    // With nobody selected, index 0 of the friendly side stands in, so the board's hero still
    // idles.
    if (CombatCharacter* selected = friendly->SelectedCharacter())
        return selected;
    return runner.GetCombatCharacter(friendly->Id(), 0);
}
} // namespace

std::vector<std::string> IdleState::TargetTags() const
{
    const CombatCharacter* hero = FriendlyHero(Runner());
    const auto* visuals = hero != nullptr ? hero->Visuals() : nullptr;
    const CombatCharacter* target = visuals != nullptr ? visuals->Target() : nullptr;
    // A target without a tag counts as no target; callers test for an empty list and then leave
    // the highlight alone.
    if (target == nullptr || target->RuntimeTag().empty())
        return {};
    return {target->RuntimeTag()};
}

void IdleState::Enter()
{
    CombatVisualState::Enter();
    CombatRunner& runner = Runner();
    CombatCharacter* hero = FriendlyHero(runner);
    // Null when there is nothing ready to animate. The rotation below dereferences hero under this
    // test alone, so ReadyVisuals must give null for a null hero.
    CharacterVisuals* heroVisuals = StateCharacters::ReadyVisuals(hero);
    if (heroVisuals != nullptr)
        heroVisuals->PlayIdleAnimation();
    // With an end-of-round event cached, only the hero's idle animation and the input check take
    // place.
    if (runner.CachedEndOfRoundEvent() == nullptr)
    {
        SendStateSwitch();
        if (runner.IsPlayerTurn())
        {
            SwitchCamera(CombatCameraState::IdleCamera);
            if (heroVisuals != nullptr)
                StateCharacters::RotateTo(*hero, heroVisuals->GetRestingXform(heroVisuals->Target()).Rotation);
            if (runner.IsNue())
                if (const auto tags = TargetTags(); !tags.empty())
                    runner.EnableHighlight(tags);
        }
        if (const auto* opponents = runner.OpponentActorPlayer())
            for (const auto& enemy : opponents->OpponentActors())
            {
                if (!enemy)
                    continue;
                const CombatCharacter* selected = enemy->SelectedCharacter();
                for (const auto& character : enemy->CombatCharacters())
                {
                    if (!character)
                        continue;
                    // Matched by index within the same enemy. If the enemy has no selected
                    // character, all of its characters are deactivated.
                    if (selected != nullptr && character->Index == selected->Index)
                    {
                        if (auto* visuals = StateCharacters::ReadyVisuals(character.get()))
                            visuals->PlayIdleAnimation();
                    }
                    else
                        character->DeactivateCharacter(true, false);
                }
            }
    }
    runner.CheckAndSetInputStatus();
}

void IdleState::Exit()
{
    CombatVisualState::Exit();
    if (Runner().IsNue())
        if (const auto tags = TargetTags(); !tags.empty())
            Runner().DisableHighlight(tags);
}

void IdleState::Activate()
{
    CombatVisualState::Activate();
    Runner().CheckAndSetInputStatus();
}

void IdleState::Update(float /*deltaTime*/)
{
    // Polled every update, so a change in the runner's conditions reaches the input without an
    // event of its own.
    Runner().CheckAndSetInputStatus();
}

} // namespace Ruvadi::Combat::Presentation
