/*
 * Runs one simulated fight at a time and feeds its events to the presentation one by one.
 * StartCombat checks the record, builds the session and installs the frame callback. Pump then
 * takes an event from the session, marks it outstanding and sends it, and a listener set up in
 * Subscribe clears that mark when the presentation reports it finished. The flags for started,
 * outstanding and interrupted together decide whether Pump may go on. Player actions are handed to
 * the session and do nothing while there is none. Subscribe has to run before a fight, or the
 * first event sent stays outstanding.
 */
#include "combat/presentation/encounters/CombatAdapter.h"

#include "combat/core/CoreEvents.h"
#include "combat/core/RecordCheck.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "core/ISystemManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/UpdateFunc.h"
#include "state/api/IGmtManager.h"
#include "state/api/IVaultManager.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "state/rules/EvtOnInterruptionBegin.h"
#include "state/rules/PlayerConsumablesData.h"

#include <optional>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace CombatGmt = Protos::Gmt::Combat;

// A compile-time constant, so that Debug can choose its branch with if constexpr.
constexpr bool kDebugSwitches = RUVADI_DEVELOPMENT_BUILD != 0;

// Every fight is simulated from this seed; game modes change the enemies before the start, never the seed.
constexpr std::uint32_t kCombatSeed = 25;

// An interruption whose trigger is absent or of another kind must neither hold nor release the
// pump. The optional is tested first because its case may be read only when it holds a value.
bool IsCombatTrigger(const std::optional<Protos::Common::TriggerProto>& trigger)
{
    return trigger.has_value() &&
           trigger->TriggerTypeCase() == Protos::Common::TriggerProto::TriggerTypeOneofCase::CombatTrigger;
}

// The player's consumables usable in a fight.
std::optional<State::Rules::PlayerConsumablesData> InCombatConsumables()
{
    // Get: none in a tool that plays a fight alone (the encounters bench): the fight has no consumables
    const auto* vault = Ruvadi::Core::Singleton<State::IVaultManager>::Get();
    // The empty optional becomes a null consumables pointer in StartCombat.
    if (vault == nullptr)
        return std::nullopt;
    return State::Rules::PlayerConsumablesData(
        vault->GetAllConsumablesWithTag(Protos::Gmt::ConsumableEffectTag::CONSUMABLE_IN_COMBAT),
        Ruvadi::Core::Singleton<State::IGmtManager>::Require());
}

} // namespace

const Ruvadi::Core::LogGroup& CombatAdapter::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.adapter", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

bool CombatAdapter::DebugSwitchesForwarded()
{
    return kDebugSwitches;
}

CombatAdapter::CombatAdapter() = default;

CombatAdapter::CombatAdapter(RegisterAsSystem)
{
    Ruvadi::Core::SystemHelper::Register(*this, kSystemName);
}

CombatAdapter::~CombatAdapter() = default;

void CombatAdapter::Create()
{
    Ruvadi::Core::Singleton<ICombatAdapter>::Set(std::make_shared<CombatAdapter>(RegisterAsSystem{}));
}

// --- The system

Ruvadi::Core::RepeatCall CombatAdapter::Startup(float /*deltaTime*/)
{
    Subscribe();
    return Ruvadi::Core::RepeatCall::Done;
}

// Begins with an empty list, so a second call does not leave two listeners for each event. The
// listeners capture this, so they must not outlive the adapter.
void CombatAdapter::Subscribe()
{
    m_subscriptions.Dispose();
    // Finishing only clears the mark. When it happens inside the send, Pump's loop goes on at
    // once; when it happens later, the next frame's Pump does.
    m_subscriptions.Move(Ruvadi::Core::StaticCh<EvtFinishedProcessingCombatEvent>::Subscribe(
        [this](const EvtFinishedProcessingCombatEvent&) { m_eventProcessing = false; }));
    m_subscriptions.Move(Ruvadi::Core::StaticCh<State::Rules::EvtOnInterruptionBegin>::Subscribe(
        [this](const State::Rules::EvtOnInterruptionBegin& e)
        {
            if (IsCombatTrigger(e.Trigger))
                m_interrupted = true;
        }));
    // The hold is a flag and not a count, so two begins in a row are lifted by a single resolved
    // event.
    m_subscriptions.Move(Ruvadi::Core::StaticCh<State::Rules::EvtOnAllInterruptionsResolved>::Subscribe(
        [this](const State::Rules::EvtOnAllInterruptionsResolved& e)
        {
            if (IsCombatTrigger(e.Trigger))
                m_interrupted = false;
        }));
}

// Stops the flow of events but keeps the session and its log lines until Dispose, which Shutdown
// calls.
void CombatAdapter::BeforeShutdown()
{
    m_subscriptions.Dispose();
    m_pump.Reset();
}

Ruvadi::Core::RepeatCall CombatAdapter::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Ruvadi::Core::RepeatCall::Done;
}

// The pump goes first, so nothing asks the session for events while the rest is cleared. m_pumping
// is left alone: if a listener gets here during a send, the Pump still on the stack ends its loop
// on m_combatStarted and clears that mark itself.
void CombatAdapter::Dispose()
{
    m_pump.Reset();
    m_subscriptions.Dispose();
    m_combatStarted = false;
    m_eventProcessing = false;
    m_eventQueueEmpty = true;
    m_interrupted = false;
    m_activeCombat = {};
    m_session.reset();
    m_logs.Clear();
}

// --- The fight

void CombatAdapter::StartCombat(CombatGmt::CombatCoreDataProto data, const CombatGmt::CombatConstantsProto& constants)
{
    // Written into the by-value copy, so the caller's record keeps its own seed, and before the
    // check, so that the record checked is the one played.
    data.RandomSeed = kCombatSeed;
    // A record the engine cannot play is refused here as well as before the start request: no session is made.
    if (auto checked = Combat::Core::RecordCheck::Check(data, constants); !checked)
    {
        // Returning here, before the cleanup below, leaves a fight that is already running
        // untouched.
        Log().Error("[StartCombat] The fight's record is refused, no fight started: {0}", checked.Error().Message);
        return;
    }
    if (m_session != nullptr)
    {
        Log().Warning("[StartCombat] A fight was still running; it is cleaned up first");
        CleanupCombat();
    }
    m_activeCombat = std::move(data);
    const auto consumables = InCombatConsumables();
    m_session =
        std::make_unique<Combat::Core::Session>(m_activeCombat, constants, Combat::Core::LogCallback::IntoLines(m_logs),
                                                consumables ? &*consumables : nullptr, /*isUnitTest=*/false);
    // An interruption begun before this point does not hold the new fight.
    m_interrupted = false;
    m_combatStarted = true;
    // Installed last, so the callback cannot run before the session and the flags are in place.
    m_pump = Ruvadi::Core::ScopedUpdate(Ruvadi::Core::UpdateFunc::Of<&CombatAdapter::Pump>(*this));
}

// May be reached from a listener during a send: with m_combatStarted false, Pump's loop ends
// before it would ask the destroyed session for another event. The log lines stay readable; only
// Dispose clears them.
void CombatAdapter::CleanupCombat()
{
    m_pump.Reset();
    m_combatStarted = false;
    m_eventProcessing = false;
    m_session.reset();
}

// Asks the session to quit but leaves it in place, so events it still holds are pumped as before.
// The session itself goes with CleanupCombat, Dispose or the next StartCombat.
void CombatAdapter::QuitCombat()
{
    if (m_session != nullptr)
        m_session->QuitSession(CombatGmt::CombatTeam::CCO_T_TEAMA);
}

// Asks for the session, so a fight that was quit but not yet cleaned up still counts as started.
bool CombatAdapter::IsCombatStarted() const
{
    return m_session != nullptr;
}

// Example: with three events queued and listeners that finish each one within its send, one call
// sends all three, then gets null and marks the queue empty. If the second is finished only later,
// the call ends after sending it and the third waits for a later frame.
Ruvadi::Core::RepeatCall CombatAdapter::Pump(float /*deltaTime*/)
{
    if (m_pumping)
        return Ruvadi::Core::RepeatCall::Again;
    m_pumping = true;
    // A loop rather than a call from the finish: however many events are shown at once, the stack stays as deep as
    // one send.
    while (m_combatStarted && !m_eventProcessing && !m_interrupted && m_session != nullptr)
    {
        std::shared_ptr<const Combat::Core::Event> next = m_session->GetNextEvent();
        if (next == nullptr)
        {
            m_eventQueueEmpty = true;
            break;
        }
        // Both flags are set before the send. A listener may finish the event inside it, and
        // setting the mark afterwards would overwrite that and hold the pump for good.
        m_eventProcessing = true;
        m_eventQueueEmpty = false;
        Ruvadi::Core::StaticCh<EvtProcessCombatCoreEvent>::Send(EvtProcessCombatCoreEvent{std::move(next)});
    }
    m_pumping = false;
    // An empty queue does not end the callback; it is taken down by CleanupCombat, BeforeShutdown
    // or Dispose.
    return Ruvadi::Core::RepeatCall::Again;
}

// Example with a capacity of 3: the first three lines take new slots and the third sets m_full, so
// NextLine writes the fourth over slot 0 and slot 1 becomes the oldest.
std::string& KeptLogLines::NextLineWhileFilling()
{
    // With a capacity of 0 m_full stays false, so each line comes here and gets the same emptied
    // string.
    if (m_capacity == 0)
    {
        m_discarded.clear();
        return m_discarded;
    }
    // Room for every slot at once: a string handed out is not moved by the next one.
    if (m_slots.capacity() < m_capacity)
        m_slots.reserve(m_capacity);
    std::string& slot = m_slots.emplace_back();
    m_full = m_slots.size() >= m_capacity;
    return slot;
}

// --- Forwarders

void CombatAdapter::ApplyConsumable(std::shared_ptr<Combat::Core::IConsumableInstance> consumableInstance,
                                    int charIndex)
{
    if (m_session != nullptr)
        m_session->ApplyConsumable(std::move(consumableInstance), charIndex);
}

// Gives -1 without a session, to be told apart from a session that has 0 results so far.
int CombatAdapter::GetResultCount() const
{
    return m_session != nullptr ? m_session->ResultCount() : -1;
}

std::shared_ptr<Combat::Core::Result> CombatAdapter::ParseResult(int index) const
{
    return m_session != nullptr ? m_session->ParseResult(index) : nullptr;
}

void CombatAdapter::Advance()
{
    if (m_session != nullptr)
        m_session->Advance();
}

void CombatAdapter::BotNextMove(const Combat::Core::IEntity* entity)
{
    if (m_session != nullptr)
        m_session->BotNextMove(entity);
}

void CombatAdapter::UpdateEnemyFormation()
{
    if (m_session != nullptr)
        m_session->UpdateEnemyFormation();
}

void CombatAdapter::PerformActionRequest(CombatGmt::CCOTaskType commandType, int comboCount)
{
    if (m_session != nullptr)
        m_session->PerformActionRequest(commandType, comboCount);
}

void CombatAdapter::SwapCharacter(int charIndex, CombatGmt::CCOTaskType taskType)
{
    if (m_session != nullptr)
        m_session->SwapCharacter(charIndex, taskType);
}

void CombatAdapter::SwipeAttack(CombatGmt::CCOTaskType commandType, int comboCount)
{
    if (m_session != nullptr)
        m_session->SwipeAttack(commandType, comboCount);
}

// --- Developer switches: they reach the simulation only in development builds.

template <typename F> void CombatAdapter::Debug(F&& forward)
{
    // In other builds the lambdas passed in are still compiled, but not called.
    if constexpr (kDebugSwitches)
    {
        if (m_session != nullptr)
            forward(*m_session);
    }
    else
    {
        (void)forward;
    }
}

void CombatAdapter::ToggleNoDamageMode(bool enable)
{
    Debug([enable](Combat::Core::Session& s) { s.ToggleDamage(enable); });
}

void CombatAdapter::KillAllEnemyMinions()
{
    Debug([](Combat::Core::Session& s) { s.KillAllEnemyMinions(); });
}

void CombatAdapter::ToggleMaxEnergyMode(bool enable)
{
    Debug([enable](Combat::Core::Session& s) { s.ToggleFullAbilityMeter(enable); });
}

void CombatAdapter::TogglePlayerOneShotKill(bool enable)
{
    Debug([enable](Combat::Core::Session& s) { s.TogglePlayerOneShotKill(enable); });
}

void CombatAdapter::TogglePlayerNoDamage(bool enable)
{
    Debug([enable](Combat::Core::Session& s) { s.TogglePlayerNoDamage(enable); });
}

void CombatAdapter::ToggleAlwaysBlock(bool enable)
{
    Debug([enable](Combat::Core::Session& s) { s.ToggleAlwaysBlock(enable); });
}

void CombatAdapter::ToggleAlwaysDodge(bool enable)
{
    Debug([enable](Combat::Core::Session& s) { s.ToggleAlwaysDodge(enable); });
}

void CombatAdapter::DefeatCurrentEnemyWave()
{
    Debug([](Combat::Core::Session& s) { s.DefeatCurrentEnemyWave(); });
}

// --- The boot helper

void CombatBootHelper::Start()
{
    // Cleared on each start, so a restarted component does not report the readiness of its
    // previous run.
    m_ready = false;
    StartRoutine(
        [this]
        {
            if (Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Require().IsBusy())
                return Engine::RoutineWait::NextFrame();
            m_ready = true;
            return Engine::RoutineWait::Finish();
        });
}

} // namespace Ruvadi::Combat::Presentation
