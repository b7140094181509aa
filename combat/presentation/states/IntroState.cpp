/*
 * Runs the opening of a fight, or of a later enemy wave, as a chain of calls that ends in
 * IdleState. On the first wave the chain is Enter, PlayerIntro, OnFinished, EnemyIntro,
 * DisableAndMoveToIdle, CombatBegin; a later wave goes from Enter straight to EnemyIntro and ends
 * with a wave-begin trigger. Two triggers can break the first chain: an interruption they open
 * sets _inInterruption, and its resolution resumes at PlayerIntro or EnemyIntro. Init has to come
 * before Enter for a later wave, because Enter reads the team and the wave number.
 */
#include "combat/presentation/states/IntroState.h"

#include "boot/ISceneManager.h"
#include "cinematics/api/CinematicEvents.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/api/ICombatAdapter.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/states/StateCharacters.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "state/rules/EvtOnInterruptionBegin.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{
using Ruvadi::Core::StaticCh;
using Basic = Protos::Common::BasicCombatTrigger;
using Team = Protos::Gmt::Combat::CombatTeam;
using TriggerProto = Protos::Common::TriggerProto;

// Gives null when no hero is selected; there is no fallback to the first one.
CombatCharacter* FriendlyHero(const CombatRunner& runner)
{
    const auto* friendly = runner.FriendlyActorPlayer();
    return friendly != nullptr ? friendly->SelectedCharacter() : nullptr;
}
} // namespace

IntroState::IntroState(CombatVisualStateId id, CombatRunner& runner, VisualStateMachine& stateMachine,
                       const Ruvadi::Core::LogGroup& logGroup)
    : CombatVisualState(id, runner, stateMachine, logGroup)
{
    // Subscribed for the state's whole life, not just while it is active, so the handlers filter
    // by trigger. They capture this with no lifetime check, so Cleanup must run before the state
    // is destroyed.
    _chList = StaticCh<Ruvadi::State::Rules::EvtOnAllInterruptionsResolved>::Subscribe(
        [this](const Ruvadi::State::Rules::EvtOnAllInterruptionsResolved& evt) { OnInterruptionsResolved(evt); });
    _chList.Move(StaticCh<Ruvadi::State::Rules::EvtOnInterruptionBegin>::Subscribe(
        [this](const Ruvadi::State::Rules::EvtOnInterruptionBegin& evt) { OnInterruptionBegin(evt); }));
}

void IntroState::Init(CombatTeam team, int waveNumber)
{
    _team = team;
    _waveNumber = waveNumber;
    // _firstWave is left alone here: CombatBegin clears it, and that flag, not the wave number,
    // picks the path in Enter.
    _playedBIntro = false;
}

void IntroState::Enter()
{
    CombatVisualState::Enter();
    PlaceEnemies();
    if (_firstWave)
    {
        if (auto* scenes = Ruvadi::Core::Singleton<Boot::ISceneManager>::Get()) // none: no loading screen is up
            scenes->HideLoadingScreen();
        FireTrigger(BasicTrigger(Basic::TRIGGER_ON_COMBAT_INTRO_BEGIN));
        // The flag is read right after the trigger, so an interruption has to announce itself
        // during FireTrigger to hold the intro. PlayerIntro then runs from OnInterruptionsResolved
        // instead.
        if (!_inInterruption)
            PlayerIntro();
        return;
    }
    if (_team == Team::CCO_T_ENEMIES_OR_TEAMB)
    {
        EnemyIntro();
        return;
    }
    LogGroup().Warning("Intro requested, but for an unexpected state");
    StateMachine().PopState();
}

void IntroState::PlaceEnemies()
{
    const auto* opponents = Runner().OpponentActorPlayer();
    if (opponents == nullptr)
        return;
    const CombatCharacter* hero = FriendlyHero(Runner());
    for (const auto& enemy : opponents->OpponentActors())
    {
        CombatCharacter* selected = enemy ? enemy->SelectedCharacter() : nullptr;
        // Moves only each enemy's selected character, and skips one that has no visuals.
        if (auto* visuals = selected != nullptr ? selected->Visuals() : nullptr)
            visuals->SetTransform(visuals->GetRestingXform(hero));
    }
}

void IntroState::PlayerIntro()
{
    // Set before OnFinished, which reports the intro's end only if this is true.
    _playedAIntro = true;
    if (const auto* opponents = Runner().OpponentActorPlayer())
        for (const auto& enemy : opponents->OpponentActors())
        {
            CombatCharacter* selected = enemy ? enemy->SelectedCharacter() : nullptr;
            if (auto* visuals = StateCharacters::ReadyVisuals(selected))
            {
                visuals->SetCombatAnimationState(CombatAnimationStateId::RestingIdle);
                visuals->PlayMostRelevantAnimation(nullptr);
            }
        }
    // The hero intro is switched off: it ends at once, without a cutscene player.
    OnFinished();
    // By now OnFinished may have run the whole chain and asked for IdleState, so this puts the
    // enemies back at their resting places after everything the chain did.
    PlaceEnemies();
}

void IntroState::EnemyIntro()
{
    if (_hasCrimeType)
    {
        DisableAndMoveToIdle(_firstWave);
        return;
    }
    if (CombatCharacter* hero = FriendlyHero(Runner()))
        if (auto* visuals = StateCharacters::ReadyVisuals(hero))
            visuals->PlayIdleAnimation();
    // Tells OnFinished that the enemies' part is done, so it would go on to idle and not introduce
    // them twice.
    _playedBIntro = true;
    // The enemy intro is switched off as well.
    DisableAndMoveToIdle(_firstWave);
}

void IntroState::OnFinished()
{
    Runner().SetCameraRendering(true);
    // No cutscene was cast: the unload of an empty cast names no cutscene.
    StaticCh<Cinematics::EvtOnCinematicEnd>::Send({.Id = {}, .Type = Cinematics::CinematicType::CombatCutscene});
    if (_firstWave && _playedAIntro)
    {
        FireTrigger(BasicTrigger(Basic::TRIGGER_ON_COMBAT_INTRO_END));
        // Stops before the enemies' part; resolving the intro-end interruption calls EnemyIntro
        // directly.
        if (_inInterruption)
            return;
    }
    if (!_playedBIntro)
        EnemyIntro();
    else
        DisableAndMoveToIdle(_firstWave);
}

// Common end of both paths. The flag arrives by value, so it still tells which path was taken
// after CombatBegin has cleared _firstWave.
void IntroState::DisableAndMoveToIdle(std::optional<bool> isFirstWave)
{
    CombatRunner& runner = Runner();
    if (const auto* friendly = runner.FriendlyActorPlayer())
    {
        const CombatCharacter* selected = friendly->SelectedCharacter();
        // Heroes are compared by index; with none selected, the whole friendly side is
        // deactivated.
        for (const auto& character : friendly->CombatCharacters())
            if (character && (selected == nullptr || character->Index != selected->Index))
                character->DeactivateCharacter(true, false);
    }
    runner.SetIsPositionChangeOccuring(false);
    runner.CheckAndSetInputStatus();
    FinishEvent();
    StateMachine().SetState(CombatVisualStateId::IdleState);
    if (!isFirstWave)
        return;
    if (*isFirstWave)
    {
        CombatBegin();
        return;
    }
    // Comes after the move to idle has been requested. For the second wave, Init received 2, so
    // the trigger carries WaveNumberToCompare 2.
    TriggerProto trigger;
    trigger.MutableCombatTrigger().MutableOnWaveBegin().WaveNumberToCompare = _waveNumber;
    FireTrigger(std::move(trigger));
}

void IntroState::CombatBegin()
{
    // Cleared ahead of the trigger, so whatever it sets off already sees the first wave as over.
    _firstWave = false;
    FireTrigger(BasicTrigger(Basic::TRIGGER_ON_COMBAT_BEGIN));
    // Get: none in a tool of the presentation alone, as for the runner: no interruption holds the first turn
    if (const auto* adapter = Ruvadi::Core::Singleton<ICombatAdapter>::Get();
        adapter != nullptr && adapter->IsInterrupted())
        return; // the runner shows the first turn and wave once the interruption ends
    CombatRunner& runner = Runner();
    const auto* friendly = runner.FriendlyActorPlayer();
    // Turn owners are compared by id. Without a current turn or a friendly player the result is
    // false, and the turn is announced as not friendly.
    const bool friendlyTurn =
        runner.CurrentTurn() != nullptr && friendly != nullptr && runner.CurrentTurn()->Id() == friendly->Id();
    StaticCh<TurnSwitchEvt>::Send({.IsFriendlyTurn = friendlyTurn});
    StaticCh<NewWaveEvt>::Send({.WaveCount = runner.TeamBWaveCount(), .CurrWaveCount = _waveNumber});
}

void IntroState::Exit()
{
    CombatVisualState::Exit();
    CombatRunner& runner = Runner();
    // Slow motion is ended here only when leaving the intro of wave 2 or later on the player's
    // turn; for wave 1 nothing is reset or sent.
    if (_waveNumber <= 1 || !runner.IsPlayerTurn())
        return;
    if (const auto* settings = runner.CombatSettings(); settings != nullptr && settings->EnableSlowMoEndOfRound)
        runner.ResetTimeScale();
    // Sent even when the setting is off or there are no settings; only the time scale reset
    // depends on them.
    StaticCh<EvtEndOfRoundSlowMo>::Send({.Enabled = false});
}

void IntroState::Cleanup()
{
    _chList.Dispose();
}

// An empty trigger matches nothing, and the test comes first so that it is never dereferenced.
bool IntroState::IsBasic(const std::optional<TriggerProto>& trigger, Basic basic)
{
    return trigger && SameCombatTrigger(&*trigger, BasicTrigger(basic));
}

void IntroState::OnInterruptionBegin(const Ruvadi::State::Rules::EvtOnInterruptionBegin& evt)
{
    // Interruptions opened by other triggers do not hold the intro.
    if (IsBasic(evt.Trigger, Basic::TRIGGER_ON_COMBAT_INTRO_BEGIN) ||
        IsBasic(evt.Trigger, Basic::TRIGGER_ON_COMBAT_INTRO_END))
        _inInterruption = true;
}

void IntroState::OnInterruptionsResolved(const Ruvadi::State::Rules::EvtOnAllInterruptionsResolved& evt)
{
    if (!_inInterruption || !evt.Trigger)
        return;
    if (IsBasic(evt.Trigger, Basic::TRIGGER_ON_COMBAT_INTRO_BEGIN))
    {
        // Must be cleared before PlayerIntro: OnFinished checks the flag after firing the
        // intro-end trigger, and a leftover true would stop the chain there.
        _inInterruption = false;
        PlayerIntro();
    }
    else if (IsBasic(evt.Trigger, Basic::TRIGGER_ON_COMBAT_INTRO_END))
    {
        _inInterruption = false;
        EnemyIntro();
    }
}

} // namespace Ruvadi::Combat::Presentation
