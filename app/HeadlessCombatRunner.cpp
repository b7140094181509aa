/*
 * Plays a fight without drawing it, driven from two sides. The adapter's pump sends core events to
 * OnCoreEvent, which keeps the tallies, tells the game mode, advances the simulation and reports
 * the event finished; the per-frame Step makes team A's moves once the event queue is empty. A
 * resolution event is only recorded, and a later Step acts on it, which ends in the disposal of
 * the runner. SetGameMode belongs before Start, or the game mode may miss the first spawns.
 */
#include "app/HeadlessCombatRunner.h"

#include "app/AppLog.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/FightDriver.h"
#include "combat/core/IConsumableInstance.h"
#include "combat/core/IEntity.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/presentation/api/ICombatAdapter.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/api/IEncounterRoadObserver.h"
#include "combat/presentation/api/IVisualsGameMode.h"
#include "combat/presentation/encounters/CombatAdapter.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::App
{
namespace
{

using Combat::Presentation::CombatAdapter;
using Combat::Presentation::EvtFinishedProcessingCombatEvent;
using Combat::Presentation::EvtProcessCombatCoreEvent;
using Combat::Presentation::ICombatAdapter;
using Kind = Combat::Core::EventKind;
using Team = Protos::Gmt::Combat::CombatTeam;

} // namespace

HeadlessCombatRunner::HeadlessCombatRunner(std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> data,
                                           Protos::Gmt::Combat::CombatConstantsProto constants)
    : m_data(std::move(data)), m_constants(std::move(constants))
{
}

HeadlessCombatRunner::~HeadlessCombatRunner()
{
    Dispose();
}

void HeadlessCombatRunner::SetGameMode(std::shared_ptr<Combat::Presentation::IVisualsGameMode> gameMode)
{
    m_gameMode = std::move(gameMode);
}

// Runs once: a second call while started does nothing. Without combat data the runner stays
// unstarted, so Dispose then reports no loss and cleans nothing up.
void HeadlessCombatRunner::Start(bool isPlayerExperienceQueue)
{
    if (m_started || !m_data)
        return;
    m_started = true;
    if (auto* ui = Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Get()) // none: a test of the runner alone
        ui->Push(std::make_shared<UI::Framework::UIScreenData>(std::string(kScreenId),
                                                               UI::Framework::UIScreenData::ContextMap{}, true,
                                                               std::nullopt, isPlayerExperienceQueue, ""));
    auto* adapter = Ruvadi::Core::Singleton<ICombatAdapter>::Get(); // none: the fight cannot run, reported below
    if (adapter == nullptr)
    {
        AppLog().Error("combat: no combat adapter, the fight does not run");
        return;
    }
    // Subscribed before the start, so that no pumped event is missed.
    m_subscriptions = Ruvadi::Core::StaticCh<EvtProcessCombatCoreEvent>::Subscribe(
        [this](const EvtProcessCombatCoreEvent& evt)
        {
            if (evt.CombatCoreEvent)
                OnCoreEvent(*evt.CombatCoreEvent);
        });
    m_step = Ruvadi::Core::ScopedUpdate(Ruvadi::Core::UpdateFunc::Of<&HeadlessCombatRunner::Step>(*this));
    adapter->StartCombat(*m_data, m_constants);
}

// Gives one entry of quantity 1 per use, not a sum: the same consumable used twice gives two
// entries with the same id.
std::vector<Protos::Rpc::ConsumableToSpend> HeadlessCombatRunner::PrepConsumablesForConsumption()
{
    std::vector<Protos::Rpc::ConsumableToSpend> spent;
    for (const auto& used : m_consumablesUsed)
    {
        if (!used)
            continue;
        auto& entry = spent.emplace_back();
        entry.RefViConsumableId = used->ToString();
        entry.Quantity = 1;
    }
    return spent;
}

// May be called more than once: the destructor calls it again after an explicit call, and the
// cleared started flag then keeps it from reporting or cleaning up twice.
void HeadlessCombatRunner::Dispose()
{
    // The step and the subscriptions go first, so that no frame or pumped event reaches a runner
    // being taken down.
    m_step = Ruvadi::Core::ScopedUpdate();
    m_subscriptions.Dispose();
    if (m_started && !m_finished)
    {
        // A fight that ends before its result has been handed on is a loss for its game mode.
        m_finished = true;
        if (m_gameMode && !m_winnerIsTeamA)
            m_gameMode->OnCombatResolution(false);
    }
    if (m_started)
        if (auto* adapter = Ruvadi::Core::Singleton<ICombatAdapter>::Get()) // none: nothing to clean up
            adapter->CleanupCombat();
    m_started = false;
}

Combat::Core::Session* HeadlessCombatRunner::CurrentSession() const
{
    // The session is read from the concrete adapter; with another implementation installed this
    // gives null, and Step makes no move.
    auto* adapter = dynamic_cast<CombatAdapter*>(Ruvadi::Core::Singleton<ICombatAdapter>::Get()); // none: no fight
    return adapter != nullptr ? adapter->CurrentSession() : nullptr;
}

void HeadlessCombatRunner::OnCoreEvent(const Combat::Core::Event& event)
{
    ++m_events;
    auto* adapter = Ruvadi::Core::Singleton<ICombatAdapter>::Get(); // the pump that sent the event is there
    switch (event.Kind())
    {
    case Kind::Spawn:
    {
        const auto& spawn = static_cast<const Combat::Core::EventSpawn&>(event);
        if (spawn.Entity == nullptr)
            break;
        if (spawn.Entity->Team() == Team::CCO_T_TEAMA)
        {
            // Only the first entity of team A starts the game mode; later ones are just recorded.
            // The ids must be known before results arrive, since damage to an unrecorded target is
            // not summed.
            const bool first = m_friendlyIds.empty();
            m_friendlyIds.push_back(spawn.Entity->Id());
            if (first && m_gameMode)
                m_gameMode->OnCombatRunnerStart(spawn.Entity->Id());
        }
        else if (m_gameMode)
            m_gameMode->OnVisualEnemyInit(spawn.Entity->Id());
        break;
    }
    case Kind::Result:
    {
        const auto& results = static_cast<const Combat::Core::EventResult&>(event).Result;
        for (const auto& result : results)
        {
            if (!result)
                continue;
            if (m_gameMode)
                m_gameMode->OnResult(*result);
            // With only entity 1 on the player's side, a result of 30 damage to 1 and one of 50 to
            // 7 add 30 to the health sum.
            if (std::find(m_friendlyIds.begin(), m_friendlyIds.end(), result->TargetID()) != m_friendlyIds.end())
            {
                m_healthDamage += result->Damage();
                m_shieldDamage += result->ShieldDamage();
            }
        }
        // One advance for each entry, null ones included, and after the loop above, so that the
        // tallies are complete before the simulation moves on.
        for (std::size_t i = 0; adapter != nullptr && i < results.size(); ++i)
            adapter->Advance();
        break;
    }
    case Kind::NextInput:
        if (adapter != nullptr)
            adapter->BotNextMove(static_cast<const Combat::Core::EventNextInput&>(event).Entity);
        break;
    case Kind::TurnSwitch:
        if (adapter != nullptr)
            adapter->UpdateEnemyFormation();
        break;
    case Kind::NewWave:
    {
        const auto& wave = static_cast<const Combat::Core::EventNewWave&>(event);
        // A new wave of team A replaces the available consumables, while the used list keeps
        // growing from wave to wave.
        if (wave.WhichTeam == Team::CCO_T_TEAMA)
            m_consumablesAvailable = wave.ConsumablesAvailable;
        if (m_gameMode)
            m_gameMode->OnNewWave(wave);
        break;
    }
    case Kind::Consumable:
    {
        const auto& used = static_cast<const Combat::Core::EventConsumable&>(event).ConsumableUsed;
        m_consumablesUsed.push_back(used);
        std::erase(m_consumablesAvailable, used);
        break;
    }
    case Kind::CombatResolution:
        // The first resolution counts and a later one is ignored. The frame kept is the runner's
        // own count of steps, not the engine's.
        if (!m_winnerIsTeamA)
        {
            m_winnerIsTeamA =
                static_cast<const Combat::Core::EventCombatResolution&>(event).Winner == Team::CCO_T_TEAMA;
            m_resolvedAtFrame = m_frames;
        }
        break;
    // Other kinds need no answer but still reach the send below; a return inside a case would skip
    // it.
    default:
        break;
    }
    // Shown at once: the adapter hands out the next event in the same frame.
    Ruvadi::Core::StaticCh<EvtFinishedProcessingCombatEvent>::Send(EvtFinishedProcessingCombatEvent{});
}

Ruvadi::Core::RepeatCall HeadlessCombatRunner::Step(float)
{
    ++m_frames;
    if (m_winnerIsTeamA)
    {
        // The finish runs here, not inside the pump's send: it disposes this runner.
        const bool won = *m_winnerIsTeamA;
        // Set before the finish, so that the Dispose it leads to does not report a loss on top of
        // this result.
        m_finished = true;
        if (m_gameMode)
            m_gameMode->OnCombatResolution(won);
        auto* visuals = Ruvadi::Core::Singleton<Combat::Presentation::ICombatVisualsManager>::Get(); // none: a test
        if (auto* road = Combat::Presentation::EncounterRoad::Observer())                            // of the runner
            road->OnFightSimulated(visuals != nullptr ? visuals->ActiveCombatProtoId() : std::string(), kSeed, m_events,
                                   static_cast<std::int32_t>(m_resolvedAtFrame), won);
        // Ends the calls even without a visuals manager to dispose the runner. After FinishCombat
        // no member may be touched, so a constant is returned.
        m_step = Ruvadi::Core::ScopedUpdate();
        if (visuals != nullptr)
            visuals->FinishCombat(won); // disposes this runner
        return Ruvadi::Core::RepeatCall::Done;
    }
    auto* adapter = Ruvadi::Core::Singleton<ICombatAdapter>::Get(); // gone: nothing to play
    // The simulation waits for the presentation only once it has handed out all it had.
    if (adapter == nullptr || m_events == 0 || !adapter->IsEventQueueEmpty() || adapter->IsInterrupted())
        return Ruvadi::Core::RepeatCall::Again;
    // Reached only with an empty queue and no interruption, so a fight still handing out events is
    // not given up here. Frame 20,000 still plays on; 20,001 is the first that can quit. The step
    // stays on, because the finish is reached only through a recorded resolution.
    if (m_frames > kGiveUpAfterFrames)
    {
        AppLog().Warning("combat: unresolved after {0} frames, team A gives up", kGiveUpAfterFrames);
        adapter->QuitCombat();
        return Ruvadi::Core::RepeatCall::Again;
    }
    // Results still waiting are advanced one a frame before a move is chosen.
    if (adapter->GetResultCount() > 0)
    {
        adapter->Advance();
        return Ruvadi::Core::RepeatCall::Again;
    }
    auto* session = CurrentSession();
    // The session can have its winner before the resolution event is recorded here; no further
    // move is made in between.
    if (session == nullptr || session->IsCombatWinnerResolved())
        return Ruvadi::Core::RepeatCall::Again;
    if (const auto move = Combat::Core::FightDriver::ChooseTeamAMove(*session))
    {
        // A move with index 0 goes out as an action request; another index, such as 2, swaps to
        // that character and passes the task along.
        if (move->CharacterIndex == 0)
            adapter->PerformActionRequest(move->Task, 1);
        else
            adapter->SwapCharacter(move->CharacterIndex, move->Task);
    }
    return Ruvadi::Core::RepeatCall::Again;
}

void HeadlessCombatRunnerFactory::Create()
{
    Ruvadi::Core::Singleton<Combat::Presentation::ICombatRunnerFactory>::Set(
        std::make_shared<HeadlessCombatRunnerFactory>());
}

// The runner shares the combat data but keeps its own copy of the constants; the log group is not
// used.
std::unique_ptr<Combat::Presentation::ICombatRunner>
HeadlessCombatRunnerFactory::MakeRunner(std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> data,
                                        const Protos::Gmt::Combat::CombatConstantsProto& constants,
                                        const Ruvadi::Core::LogGroup&)
{
    return std::make_unique<HeadlessCombatRunner>(std::move(data), constants);
}

} // namespace Ruvadi::App
