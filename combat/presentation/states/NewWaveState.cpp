/*
 * Brings a new wave's characters onto the board and waits until they can be shown. Init stores the
 * event and fires the trigger for the wave that just ended; SetupVisuals follows at once, or after
 * the interruption that trigger opened. Update then polls SideReady, with a time limit, and either
 * finishes the event itself or passes it to IntroState for a later enemy wave. Init must run for
 * each event, since it resets the wait and the retreat flag.
 */
#include "combat/presentation/states/NewWaveState.h"

#include "animation/playback/AnimationClipData.h"
#include "combat/core/CoreEvents.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/states/IntroState.h"
#include "combat/presentation/states/StateCharacters.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "state/rules/EvtOnInterruptionBegin.h"

#include <string>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{
using Ruvadi::Core::StaticCh;
using Team = Protos::Gmt::Combat::CombatTeam;
using TriggerProto = Protos::Common::TriggerProto;
using CombatKind = Protos::Common::CombatTrigger::TypeOneofCase;

// Ready to be shown: the board's readiness rule (a character whose model never came fights without it).
bool Ready(CombatCharacter* character)
{
    // A missing character counts as not ready, so an empty slot holds the wave until the time
    // limit.
    if (character == nullptr || !character->IsCharacterReady())
        return false;
    if (auto* visuals = character->Visuals())
        visuals->SetupInitialAnimationState(); // acts once per character
    return true;
}
} // namespace

NewWaveState::NewWaveState(CombatVisualStateId id, CombatRunner& runner, VisualStateMachine& stateMachine,
                           const Ruvadi::Core::LogGroup& logGroup)
    : CombatVisualState(id, runner, stateMachine, logGroup)
{
    // Subscribed at construction because Init fires the wave-end trigger itself and needs the
    // answer before it returns.
    _chList = StaticCh<Ruvadi::State::Rules::EvtOnInterruptionBegin>::Subscribe(
        [this](const Ruvadi::State::Rules::EvtOnInterruptionBegin& evt) { OnInterruptionBegin(evt); });
    _chList.Move(StaticCh<Ruvadi::State::Rules::EvtOnAllInterruptionsResolved>::Subscribe(
        [this](const Ruvadi::State::Rules::EvtOnAllInterruptionsResolved& evt) { OnInterruptionsResolved(evt); }));
}

// The retreat clip's end handler can outlive this state. It holds only a weak reference to the
// flag, so after destruction it skips its call into the state.
NewWaveState::~NewWaveState()
{
    *m_alive = false;
}

void NewWaveState::Init(std::shared_ptr<const Core::EventNewWave> newWave)
{
    _eventNewWave = std::move(newWave);
    // A null event gives the undefined team: SetupVisuals then does nothing, and Update finishes
    // without waiting.
    _team = _eventNewWave ? _eventNewWave->WhichTeam : Team::CCO_T_UNDEFINED;
    _retreating = false;
    m_waited = 0.0f;
    // WaveNumber is the wave that ended, and 0 means none did. With WaveNumber 1, the wave-end
    // trigger carries 1, while the wave event and the intro use 2.
    if (_eventNewWave && _eventNewWave->WaveNumber != 0)
    {
        TriggerProto trigger;
        trigger.MutableCombatTrigger().MutableOnWaveEnd().WaveNumberToCompare = _eventNewWave->WaveNumber;
        FireTrigger(std::move(trigger));
        if (_inInterruption)
            return; // the visuals are set up when the interruption is resolved
    }
    SetupVisuals();
}

void NewWaveState::SetupVisuals()
{
    CombatRunner& runner = Runner();
    if (_team == Team::CCO_T_ENEMIES_OR_TEAMB)
    {
        if (auto* opponents = runner.OpponentActorPlayer())
            opponents->InitializeVisuals();
        runner.ShowActorVisuals();
        auto* friendly = runner.FriendlyActorPlayer();
        CombatCharacter* hero = friendly != nullptr ? friendly->SelectedCharacter() : nullptr;
        CharacterVisuals* visuals = StateCharacters::ReadyVisuals(hero);
        // A hero away from resting distance retreats first. If no clip comes back, _retreating
        // stays false and the wave does not wait for it.
        if (visuals != nullptr && !visuals->IsAtRestingDistance())
            if (auto clip = visuals->PlayRetreatAnimation())
            {
                _retreating = true;
                std::weak_ptr<bool> alive = m_alive;
                // Assigning a new handler would drop the one already on the clip, so the old one
                // is moved into the closure and called first, even if this state is gone.
                auto previous = std::move(clip->Events.OnAnimationEnd);
                clip->Events.OnAnimationEnd = [this, alive, previous = std::move(previous)]
                {
                    if (previous)
                        previous();
                    if (const auto live = alive.lock(); live && *live)
                        RetreatAnimationFinished();
                };
            }
        if (_eventNewWave && _eventNewWave->WaveNumber != 0)
            StaticCh<NewWaveEvt>::Send(
                {.WaveCount = _eventNewWave->TotalWaveCount, .CurrWaveCount = _eventNewWave->WaveNumber + 1});
    }
    else if (_team == Team::CCO_T_TEAMA)
    {
        if (auto* friendly = runner.FriendlyActorPlayer())
            friendly->InitializeVisuals();
        runner.ShowActorVisuals();
    }
}

bool NewWaveState::SideReady()
{
    CombatRunner& runner = Runner();
    if (_team == Team::CCO_T_TEAMA)
    {
        // Every friendly character must be ready, not just the selected one. The loop stops at the
        // first that is not, so later ones get their initial animation state on a later poll.
        if (const auto* friendly = runner.FriendlyActorPlayer())
            for (const auto& character : friendly->CombatCharacters())
                if (!Ready(character.get()))
                    return false;
        return true;
    }
    if (const auto* opponents = runner.OpponentActorPlayer())
        for (const auto& enemy : opponents->OpponentActors())
            if (enemy && !Ready(enemy->SelectedCharacter()))
                return false;
    // An enemy wave also waits for the hero's retreat to end.
    return !_retreating;
}

void NewWaveState::Update(float deltaTime)
{
    // Time spent in an interruption does not count towards the limit, as the visuals are not set
    // up yet.
    if (_inInterruption)
        return;
    if (_team == Team::CCO_T_TEAMA || _team == Team::CCO_T_ENEMIES_OR_TEAMB)
    {
        if (!SideReady())
        {
            // Only frames in which the side is not ready add up. At the limit the code falls
            // through and carries on as if it were ready, so a missing model cannot block the
            // fight.
            m_waited += deltaTime;
            if (m_waited < m_readyTimeout)
                return;
            LogGroup().Warning("New wave: the side's characters were not ready after {0} s; the wave goes on",
                               m_readyTimeout);
            _retreating = false;
        }
        if (_team == Team::CCO_T_ENEMIES_OR_TEAMB)
        {
            if (!_firstWave)
            {
                // A later enemy wave: the intro introduces it and finishes the event.
                auto* friendly = Runner().FriendlyActorPlayer();
                CombatCharacter* hero = friendly != nullptr ? friendly->SelectedCharacter() : nullptr;
                CharacterVisuals* visuals = hero != nullptr ? hero->Visuals() : nullptr;
                if (CombatCharacter* target = visuals != nullptr ? visuals->Target() : nullptr)
                    AddUniqueTag(*target, kDefenderTag);
                const int waveNumber = _eventNewWave ? _eventNewWave->WaveNumber + 1 : 1;
                // Init goes before the switch, because the intro's Enter reads these values.
                if (auto* intro = Runner().GetState<IntroState>(CombatVisualStateId::IntroState))
                    intro->Init(Team::CCO_T_ENEMIES_OR_TEAMB, waveNumber);
                StateMachine().SetState(CombatVisualStateId::IntroState);
                // Returns without FinishEvent; finishing here as well would end the event twice.
                return;
            }
            _firstWave = false;
        }
    }
    // Reached by friendly waves, the first enemy wave and an undefined team, which have no intro
    // to finish the event for them.
    FinishEvent();
    StateMachine().PopState();
}

void NewWaveState::Exit()
{
    CombatVisualState::Exit();
    StaticCh<EvtUpdateBasicAttackButtons>::Send({.Enabled = true});
}

void NewWaveState::Cleanup()
{
    _chList.Dispose();
}

bool NewWaveState::IsOwnWaveEnd(const std::optional<TriggerProto>& trigger) const
{
    // The trigger's case is checked before CombatTrigger is read, as another kind of trigger holds
    // no combat data.
    if (!trigger || !_eventNewWave || trigger->TriggerTypeCase() != TriggerProto::TriggerTypeOneofCase::CombatTrigger)
        return false;
    const auto& combat = trigger->CombatTrigger();
    // The number must match too, so an interruption for another wave's end neither holds nor
    // releases this one.
    return combat.TypeCase() == CombatKind::OnWaveEnd &&
           combat.OnWaveEnd().WaveNumberToCompare == _eventNewWave->WaveNumber;
}

void NewWaveState::OnInterruptionBegin(const Ruvadi::State::Rules::EvtOnInterruptionBegin& evt)
{
    if (IsOwnWaveEnd(evt.Trigger))
        _inInterruption = true;
}

void NewWaveState::OnInterruptionsResolved(const Ruvadi::State::Rules::EvtOnAllInterruptionsResolved& evt)
{
    if (!_inInterruption || !IsOwnWaveEnd(evt.Trigger))
        return;
    // Cleared so that Update polls again; SetupVisuals then does the work Init put off.
    _inInterruption = false;
    SetupVisuals();
}

} // namespace Ruvadi::Combat::Presentation
