/*
 * Gives tests a recording trigger bus and a fixture that drives a combat runner through its event
 * processor. SetUp puts the bus and the RPC double into their singleton slots, then starts the
 * runner and loads the scene. Tests build results and events with the Make helpers and dispatch
 * them. They then read the recorded triggers, the finish count and the entered states.
 */
#include "combat/presentation/runner/tests/EventProcessingTestKit.h"

#include "combat/core/CombatTypes.h"
#include "core/StaticCh.h"

namespace Ruvadi::Combat::Presentation::Testing
{

using Ruvadi::Core::StaticCh;

void RecordingTriggers::ActivateTrigger(const Protos::Common::TriggerProto& trigger)
{
    // Recorded before any callback runs, so OnFired and interruption listeners already find this
    // trigger as the last entry in Fired.
    Fired.push_back(trigger);
    if (OnFired)
        OnFired(trigger);
    if (Interrupt && Interrupt(trigger))
        StaticCh<State::Rules::EvtOnInterruptionBegin>::Send({.Trigger = trigger});
}

void RecordingTriggers::Resolve(const Protos::Common::TriggerProto& trigger)
{
    StaticCh<State::Rules::EvtOnAllInterruptionsResolved>::Send({.Trigger = trigger});
}

std::string RecordingTriggers::Name(const Protos::Common::TriggerProto& trigger)
{
    using Kind = Protos::Common::CombatTrigger::TypeOneofCase;
    const auto& combat = trigger.CombatTrigger();
    switch (combat.TypeCase())
    {
    case Kind::BasicTrigger:
        return "basic " + std::to_string(static_cast<int>(combat.BasicTrigger()));
    case Kind::OnWaveEnd:
        return "wave end " + std::to_string(combat.OnWaveEnd().WaveNumberToCompare);
    case Kind::OnWaveBegin:
        return "wave begin " + std::to_string(combat.OnWaveBegin().WaveNumberToCompare);
    case Kind::OnAbilityCharged:
        return "charged " + std::to_string(static_cast<int>(combat.OnAbilityCharged().AbilityType));
    case Kind::OnPlayerAttackEnd:
        return "attack end " + std::to_string(static_cast<int>(combat.OnPlayerAttackEnd().TaskType));
    case Kind::OnTeamTurnSwitch:
        return "turn switch";
    // Also taken when no type is set, so distinct unlisted triggers all read "other" and can't be
    // told apart by name.
    default:
        return "other";
    }
}

std::vector<std::string> RecordingTriggers::Names() const
{
    std::vector<std::string> names;
    for (const auto& trigger : Fired)
        names.push_back(Name(trigger));
    return names;
}

void EventProcessingFixture::SetUp()
{
    RunnerFixture::SetUp();
    // Both doubles go in before StartRunner, so code that looks them up during start-up gets
    // these.
    m_triggerSlot = Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
    m_rpcSlot = Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Temp(m_rpc);
    m_subscriptions = StaticCh<EvtFinishedProcessingCombatEvent>::Subscribe(
        [this](const EvtFinishedProcessingCombatEvent&) { ++m_finishes; });
    StartRunner(PrepareFight());
    LoadScene();
    // Subscribed only after the scene is loaded, so m_entered leaves out states entered during
    // start-up.
    m_enteredSubscription = m_runner->ActiveStateMachine()->OnStateEntered.Subscribe([this](CombatVisualStateId id)
                                                                                     { m_entered.push_back(id); });
}

void EventProcessingFixture::TearDown()
{
    // The callbacks capture this, so they are dropped before the base fixture is torn down.
    m_enteredSubscription.Dispose();
    m_subscriptions.Dispose();
    RunnerFixture::TearDown();
}

void EventProcessingFixture::EndFight()
{
    // The listener hangs on the runner's state machine, so it goes before the runner. Afterwards
    // m_runner is null, and Processor, Friendly, Enemy and Current must not be called.
    m_enteredSubscription.Dispose();
    m_runner.reset();
    m_runtime->Tick();
}

void EventProcessingFixture::SpawnSides()
{
    Dispatch(std::make_shared<Core::EventSpawn>(&m_team, 4));
    Dispatch(std::make_shared<Core::EventSpawn>(&m_enemy, 2));
    m_runner->SetCurrentTurn(&m_team);
    // Finishes counted so far, including any from the two spawns, are discarded; m_entered is not
    // cleared.
    m_finishes = 0;
}

std::shared_ptr<Core::Result> EventProcessingFixture::MakeResult(int source, int target, G::CCOTaskType task,
                                                                 int damage, std::vector<G::CCOOutcome> outcomes,
                                                                 int shieldDamage)
{
    auto result = std::make_shared<Core::Result>(source, target, task, 1, 1, 0, Core::CharacterIndexList{0});
    result->SetDamage(damage);
    result->SetShieldDamage(shieldDamage);
    for (const auto outcome : outcomes)
        result->Outcome.push_back(outcome);
    return result;
}

std::shared_ptr<Core::EventResult> EventProcessingFixture::MakeEvent(G::CCOTaskType task,
                                                                     std::vector<std::shared_ptr<Core::Result>> results)
{
    auto event = std::make_shared<Core::EventResult>(task);
    // Moves only the shared pointers, so a result the caller still holds is the same object the
    // event carries.
    for (auto& result : results)
        event->Result.push_back(std::move(result));
    return event;
}

} // namespace Ruvadi::Combat::Presentation::Testing
