#pragma once
// What the event processing's and the states' tests stand on: the runner fixture with its scene loaded, the two
// sides spawned through the processor (the player's team as entity 0, enemies as entities 1 and up), a trigger bus
// that writes every trigger down (and can open an interruption on one), an RPC client that holds its calls, a
// fight's owner that names no encounter, and counters of the finishes and state entries. Test-only.

#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "combat/presentation/encounters/tests/EncounterTestKit.h"
#include "combat/presentation/runner/CombatEventProcessor.h"
#include "combat/presentation/runner/tests/RunnerTestKit.h"
#include "core/ChList.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "state/rules/EvtOnInterruptionBegin.h"
#include "state/rules/ITriggerManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

// The trigger bus: every trigger is kept; Interrupt names a test of triggers that open an interruption, announced
// before ActivateTrigger returns as the bus does.
class RecordingTriggers final : public State::Rules::ITriggerManager
{
public:
    std::vector<Protos::Common::TriggerProto> Fired;
    std::function<bool(const Protos::Common::TriggerProto&)> Interrupt;
    // Told of every trigger as it is activated, before an interruption it opens is announced.
    std::function<void(const Protos::Common::TriggerProto&)> OnFired;

    void RegisterTriggerAction(TriggerTypeOneofCase, State::Rules::ITriggerListener&) override {}
    void RegisterActionForAllTriggers(State::Rules::ITriggerListener&, std::span<const TriggerTypeOneofCase>) override
    {
    }
    void UnregisterTriggerAction(State::Rules::ITriggerListener&) override {}
    void ActivateTrigger(const Protos::Common::TriggerProto& trigger) override;
    // Resolves the interruption of a trigger (EvtOnAllInterruptionsResolved with it).
    static void Resolve(const Protos::Common::TriggerProto& trigger);
    // "basic 2", "wave end 1", "wave begin 2", "charged 2", "attack end 1", ...
    [[nodiscard]] static std::string Name(const Protos::Common::TriggerProto& trigger);
    [[nodiscard]] std::vector<std::string> Names() const;
};

class EventProcessingFixture : public RunnerFixture
{
protected:
    static constexpr int kEnemyId = 1;

    void SetUp() override;
    void TearDown() override;
    // The fight's record, asked for once the runtime is there and before the runner is made (null: an empty one).
    virtual std::shared_ptr<G::CombatCoreDataProto> PrepareFight() { return nullptr; }

    [[nodiscard]] CombatEventProcessor& Processor() const { return *m_runner->EventProcessor(); }
    void Dispatch(std::shared_ptr<const Core::Event> event) { Processor().ProcessCombatCoreEvent(event); }
    // The player's side (entity 0, two heroes) and one enemy (entity 1 at lane 0, row 0), through spawn events.
    void SpawnSides();
    [[nodiscard]] CombatFriendlyPlayer& Friendly() const { return *m_runner->FriendlyActorPlayer(); }
    [[nodiscard]] CombatActor& Enemy() const { return *m_runner->GetActor(kEnemyId); }
    [[nodiscard]] CombatVisualStateId Current() const { return m_runner->GetCurrentStateId(); }
    // The runner and its fight objects go now (the machine's listeners first).
    void EndFight();

    // A basic attack (or other task) from source to target with the outcomes given.
    static std::shared_ptr<Core::Result> MakeResult(int source, int target, G::CCOTaskType task, int damage,
                                                    std::vector<G::CCOOutcome> outcomes, int shieldDamage = 0);
    static std::shared_ptr<Core::EventResult> MakeEvent(G::CCOTaskType task,
                                                        std::vector<std::shared_ptr<Core::Result>> results);

    std::shared_ptr<RecordingTriggers> m_triggers = std::make_shared<RecordingTriggers>();
    std::shared_ptr<HeldRpc> m_rpc = std::make_shared<HeldRpc>();
    FakeEntity m_enemy{kEnemyId, "Grunt", {0, 0}, {"Grunt"}};
    int m_finishes = 0;
    std::vector<CombatVisualStateId> m_entered;
    Ruvadi::Core::StateChangedEvent<CombatVisualStateId>::Subscription m_enteredSubscription;

private:
    Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggerSlot;
    Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSlot;
    QuietCombatVisualsManager m_visuals;
    Ruvadi::Core::Singleton<ICombatVisualsManager>::Restore m_visualsSlot =
        Ruvadi::Core::Singleton<ICombatVisualsManager>::Temp(m_visuals);
    Ruvadi::Core::ChList m_subscriptions;
};

} // namespace Ruvadi::Combat::Presentation::Testing
