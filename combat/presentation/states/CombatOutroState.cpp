/*
 * Runs the end of a fight, from the outcome trigger to the runner's FinishCombat. Loading starts
 * in the constructor; Enter fires the trigger and goes on to DoOutroState at once, or leaves that
 * to OnInterruptionsResolved when the trigger opened an interruption. DoOutroState plays the
 * cinematic, finishes without it, or waits, and a wait is ended by the load's completion or by the
 * time limit in Update. These roads lead to OnFinished, where m_finished lets only the first call
 * of an entry through.
 */
#include "combat/presentation/states/CombatOutroState.h"

#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "cinematics/api/Cutscene.h"
#include "combat/core/CoreEvents.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/CombatCutsceneInstanceContext.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/states/CombatCutsceneCastEvents.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/geometry/Xform.h"
#include "engine/GameObject.h"
#include "protocol/combat/Combatcore.msg.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "state/rules/EvtOnInterruptionBegin.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

// The subscriptions last from construction to Cleanup, not just while the state is entered, so the
// handlers have to filter out events that belong to other moments of the fight.
CombatOutroState::CombatOutroState(CombatVisualStateId id, CombatRunner& runner, VisualStateMachine& stateMachine,
                                   const Ruvadi::Core::LogGroup& logGroup, Outro outro)
    : CombatVisualState(id, runner, stateMachine, logGroup), m_outro(outro)
{
    StartLoading();
    _chList = Ruvadi::Core::StaticCh<Ruvadi::State::Rules::EvtOnAllInterruptionsResolved>::Subscribe(
        [this](const Ruvadi::State::Rules::EvtOnAllInterruptionsResolved& e) { OnInterruptionsResolved(e); });
    _chList.Move(Ruvadi::Core::StaticCh<Ruvadi::State::Rules::EvtOnInterruptionBegin>::Subscribe(
        [this](const Ruvadi::State::Rules::EvtOnInterruptionBegin& e) { OnInterruptionBegin(e); }));
}

// In a destructor the virtual call resolves to this class's Cleanup, not to an override further
// down. After an earlier Cleanup the list is already null and is not unloaded again.
CombatOutroState::~CombatOutroState()
{
    Cleanup();
}

void CombatOutroState::StartLoading()
{
    auto* loader = Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Get(); // Get: no content, no outro
    if (loader == nullptr)
    {
        // Counts as ended with no cinematic, so DoOutroState finishes the fight at once instead of
        // waiting out the full time limit.
        m_loadEnded = true;
        return;
    }
    _assetList = loader->CreateList();
    _assetList->AddAsset(m_outro.CinematicAddress);
    // The list is stored in the member before Load, so a completion that runs inside this call
    // already finds it. The callback holds only weak references, which keeps neither the state nor
    // the list alive.
    _assetList->Load().OnCompleted(
        [this, life = std::weak_ptr(m_life), list = std::weak_ptr(_assetList)](const auto&)
        {
            // The life test must come first, because _assetList is a member and may be read only
            // while the state exists. The comparison drops a completion that arrives after Cleanup
            // has let go of the list.
            if (life.lock() == nullptr || list.lock() == nullptr || list.lock() != _assetList)
                return;
            m_loadEnded = true;
            auto* object = _assetList->GetAsset<Engine::GameObject>(m_outro.CinematicAddress);
            m_outroCine = object != nullptr ? object->GetComponent<Cinematics::Cutscene>() : nullptr;
            if (m_waitingForCinematic)
            {
                // Cleared before resuming, so Update stops counting. DoOutroState cannot go back
                // to waiting, since m_loadEnded is set by now.
                m_waitingForCinematic = false;
                DoOutroState();
            }
        });
}

void CombatOutroState::Init(const Core::EventCombatResolution* eventCombatResolution)
{
    _eventCombatResolution.reset();
    if (eventCombatResolution != nullptr)
        _eventCombatResolution = eventCombatResolution->Winner;
}

void CombatOutroState::Enter()
{
    CombatVisualState::Enter();
    // Both flags are reset before the trigger fires: OnInterruptionBegin sets _inInterruption
    // during that call, and a later reset would lose it.
    m_finished = false;
    _inInterruption = false;
    // An interruption the trigger opens is announced before FireTrigger returns; its end resumes the outro.
    FireTrigger(BasicTrigger(m_outro.Trigger));
    if (!_inInterruption)
        DoOutroState();
}

void CombatOutroState::Update(float deltaTime)
{
    CombatVisualState::Update(deltaTime);
    if (!m_waitingForCinematic)
        return;
    m_waitedSeconds += deltaTime;
    // With steps of 0.5 s the tenth step brings the sum to 5.0, which is no longer below the
    // limit, and the fight finishes there. A load that completes later finds the waiting flag
    // cleared and starts nothing.
    if (m_waitedSeconds < kOutroLoadWaitSeconds)
        return;
    m_waitingForCinematic = false;
    LogGroup().Error("The outro {0} has not loaded after {1} s; the fight finishes without it",
                     m_outro.CinematicAddress, kOutroLoadWaitSeconds);
    OnFinished(false);
}

void CombatOutroState::DoOutroState()
{
    if (m_finished)
        return;
    const auto& record = Runner().ActiveCombatProto();
    // Tested before the cinematic is looked at, so a fight with its outro switched off never waits
    // for a load.
    if (record.CinematicOptions.HasValue() && record.CinematicOptions.Get().DisableStandardOutro)
    {
        OnFinished(false);
        return;
    }
    if (m_outroCine == nullptr)
    {
        // A null cinematic has two meanings: still loading, which waits, or load ended without a
        // usable cutscene, which finishes the fight.
        if (!m_loadEnded)
        {
            m_waitingForCinematic = true;
            m_waitedSeconds = 0.0f;
            return;
        }
        LogGroup().Error("The outro {0} did not load; the fight finishes without it", m_outro.CinematicAddress);
        OnFinished(false);
        return;
    }
    // The cinematic plays at the friendly side's visual object: one that went (the defeat's too) ends the fight
    // without it, before anyone is cast.
    CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer();
    ActorVisuals* visualObject = friendly != nullptr ? friendly->VisualParentObject() : nullptr;
    CombatCharacter* user = friendly != nullptr ? friendly->SelectedCharacter() : nullptr;
    if (visualObject == nullptr || user == nullptr)
    {
        LogGroup().Error("Actor visuals was destroyed before the victory cinematic");
        OnFinished(false);
        return;
    }
    PlayOutro(*m_outroCine);
}

// Relies on DoOutroState's checks: the friendly player, its selected character and its visual
// object are used here without a null test.
void CombatOutroState::PlayOutro(Cinematics::Cutscene& cinematic)
{
    CombatFriendlyPlayer& friendly = *Runner().FriendlyActorPlayer();
    CombatCharacter& user = *friendly.SelectedCharacter();
    _combatCutsceneInstanceContext = std::make_shared<CombatCutsceneInstanceContext>();
    CutsceneCastRecorder cast(_characters, *_combatCutsceneInstanceContext, LogGroup());
    cast.Cast(user, ActorRole::User);
    user.ActivateCharacter();
    if (const CombatOpponentPlayer* opponents = Runner().OpponentActorPlayer())
        for (const auto& enemy : opponents->OpponentActors())
        {
            CombatCharacter* selected = enemy != nullptr ? enemy->SelectedCharacter() : nullptr;
            // A null enemy gives a null selected, so the test stops before Health() is reached.
            // With CastDefeatedEnemies false, an enemy at 0 health is skipped and one at 1 is
            // cast; with it true, both are cast.
            if (selected == nullptr || (!m_outro.CastDefeatedEnemies && enemy->Health() < 1))
                continue;
            cast.Cast(*selected, CombatCutsceneHelper::GetEnemyRoleInCutscene(user, *selected));
        }
    // Sent once the cast is complete and before the play is tried, so it goes out even when the
    // cutscene then cannot start.
    Ruvadi::Core::StaticCh<EvtCombatOutroCast>::Send(
        EvtCombatOutroCast{.Cinematic = cinematic.Name(), .Cast = cast.TakeRoles()});

    const auto placement =
        Ruvadi::Core::Geometry::Xform::FromWorldTransform(friendly.VisualParentObject()->Owner().GetTransform());
    // m_life is destroyed with this class's members, before the base destructor clears its own
    // flag, so the callback needs this test as well as the base's.
    if (!PlayCutscene(cinematic, _combatCutsceneInstanceContext, placement,
                      [this, life = std::weak_ptr(m_life)]
                      {
                          if (life.lock() != nullptr)
                              OnFinished(true);
                      }))
    {
        // Nothing plays: the cast goes back to the board and the fight ends as without an outro.
        for (CombatCharacter* character : _characters)
            if (character != nullptr)
                CombatCutsceneHelper::CleanupCharacter(*character);
        // OnFinished(false) skips UnloadCutscene, so the cast has to be cleaned up and forgotten
        // here.
        _characters.clear();
        OnFinished(false);
    }
}

void CombatOutroState::OnFinished(bool hadCinematic)
{
    if (m_finished)
        return;
    // Set before the event goes out, so a listener that leads back here returns at once.
    m_finished = true;
    Ruvadi::Core::StaticCh<EvtCombatFinish>::Send(EvtCombatFinish{.PlayerWon = m_outro.PlayerWon});
    Runner().SetCameraRendering(true);
    if (hadCinematic)
    {
        const std::string cutsceneId = m_outroCine != nullptr ? m_outroCine->Name() : std::string();
        CombatCutsceneHelper::UnloadCutscene(cutsceneId, _characters);
    }
    if (auto context = std::exchange(_combatCutsceneInstanceContext, nullptr))
        context->Dispose();
    // Stands last because the runner's finish step releases this state's content and
    // subscriptions.
    Runner().FinishCombat(m_outro.PlayerWon);
}

bool CombatOutroState::IsOwnTrigger(const std::optional<Protos::Common::TriggerProto>& trigger) const
{
    return trigger.has_value() && SameCombatTrigger(&*trigger, BasicTrigger(m_outro.Trigger));
}

void CombatOutroState::OnInterruptionBegin(const Ruvadi::State::Rules::EvtOnInterruptionBegin& evt)
{
    if (IsOwnTrigger(evt.Trigger))
        _inInterruption = true;
}

void CombatOutroState::OnInterruptionsResolved(const Ruvadi::State::Rules::EvtOnAllInterruptionsResolved& evt)
{
    // Only an outro held by its own trigger's interruption resumes: a resolution while it is not waiting (another
    // state's moment, a fight already finished) starts nothing.
    if (!IsOwnTrigger(evt.Trigger) || !_inInterruption)
        return;
    // Cleared before resuming, so a second resolution of the same trigger does not start the outro
    // again.
    _inInterruption = false;
    DoOutroState();
}

void CombatOutroState::Cleanup()
{
    if (auto list = std::exchange(_assetList, nullptr))
        list->Unload();
    // Points into the content of the list just unloaded, so it must not outlive it.
    m_outroCine = nullptr;
    _chList.Dispose();
}

} // namespace Ruvadi::Combat::Presentation
