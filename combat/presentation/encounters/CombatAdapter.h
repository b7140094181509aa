#pragma once
// The system "combat_adapter": the one bridge between the presentation and the fight's simulation (see
// ICombatAdapter). StartCombat makes the session from the record (its seed set to 25) with the player's in-combat
// consumables; the pump, a frame callback, hands the session's events out one at a time on EvtProcessCombatCoreEvent
// and waits for EvtFinishedProcessingCombatEvent. Events finished during their own send are handed out in the same
// frame by a loop, so a burst of them never deepens the stack. A combat-trigger interruption (EvtOnInterruptionBegin)
// holds the pump until EvtOnAllInterruptionsResolved of a combat trigger. The simulation's last 256 log lines are
// kept. The developer switches reach the session only in development builds. Main thread only.
//
//     CombatAdapter::Create();                     // boot: installed under Core::Singleton<ICombatAdapter>
//     Core::Singleton<ICombatAdapter>::Require().StartCombat(record, constants); // the runner, once subscribed

#include "combat/presentation/api/ICombatAdapter.h"
#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"
#include "core/ScopedUpdate.h"
#include "engine/RoutineHost.h"
#include "protocol/combat/CombatcoreConstants.msg.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Core
{
class Session;
}

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Presentation
{

class CombatAdapter final : public Ruvadi::Core::ISystem, public ICombatAdapter
{
public:
    static constexpr const char* kSystemName = "combat_adapter";
    // How many of the simulation's log lines are kept (the oldest go first).
    static constexpr std::size_t kKeptLogLines = 256;
    // Whether the developer switches reach the simulation: only in development builds.
    [[nodiscard]] static bool DebugSwitchesForwarded();

    // Registers the system "combat_adapter" (no dependencies).
    struct RegisterAsSystem
    {
    };
    explicit CombatAdapter(RegisterAsSystem);
    // An adapter that registers no system (tests, tools); Startup subscribes it as the system manager would.
    CombatAdapter();
    ~CombatAdapter() override;
    CombatAdapter(const CombatAdapter&) = delete;
    CombatAdapter& operator=(const CombatAdapter&) = delete;

    // Makes the system and installs it under Core::Singleton<ICombatAdapter> (the boot's row).
    static void Create();

    // ISystem
    Ruvadi::Core::RepeatCall Startup(float deltaTime) override;
    Ruvadi::Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // ICombatAdapter
    void StartCombat(Protos::Gmt::Combat::CombatCoreDataProto data,
                     const Protos::Gmt::Combat::CombatConstantsProto& constants) override;
    void CleanupCombat() override;
    void QuitCombat() override;
    [[nodiscard]] bool IsCombatStarted() const override;
    [[nodiscard]] bool IsInterrupted() const override { return m_interrupted; }
    [[nodiscard]] bool IsEventQueueEmpty() const override { return m_eventQueueEmpty; }
    void ApplyConsumable(std::shared_ptr<Combat::Core::IConsumableInstance> consumableInstance, int charIndex) override;
    [[nodiscard]] int GetResultCount() const override;
    [[nodiscard]] std::shared_ptr<Combat::Core::Result> ParseResult(int index) const override;
    void Advance() override;
    void BotNextMove(const Combat::Core::IEntity* entity) override;
    void UpdateEnemyFormation() override;
    void PerformActionRequest(Protos::Gmt::Combat::CCOTaskType commandType, int comboCount) override;
    void SwapCharacter(int charIndex, Protos::Gmt::Combat::CCOTaskType taskType) override;
    void SwipeAttack(Protos::Gmt::Combat::CCOTaskType commandType, int comboCount) override;
    void ToggleNoDamageMode(bool enable) override;
    void KillAllEnemyMinions() override;
    void ToggleMaxEnergyMode(bool enable) override;
    void TogglePlayerOneShotKill(bool enable) override;
    void TogglePlayerNoDamage(bool enable) override;
    void ToggleAlwaysBlock(bool enable) override;
    void ToggleAlwaysDodge(bool enable) override;
    void DefeatCurrentEnemyWave() override;

    // The frame callback: hands out events until one is outstanding, the queue is empty or the pump is held.
    Ruvadi::Core::RepeatCall Pump(float deltaTime);

    // The record of the running fight (its seed 25); empty outside a fight.
    [[nodiscard]] const Protos::Gmt::Combat::CombatCoreDataProto& ActiveCombat() const { return m_activeCombat; }
    [[nodiscard]] bool IsEventProcessing() const { return m_eventProcessing; }
    // The running session; null outside a fight.
    [[nodiscard]] Combat::Core::Session* CurrentSession() const { return m_session.get(); }
    // The simulation's kept log lines, oldest first.
    [[nodiscard]] const std::deque<std::string>& Logs() const { return m_logs; }

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    void Subscribe();
    void AddLog(std::string line);
    // Calls forward with the session, when there is one and this is a development build.
    template <typename F> void Debug(F&& forward);

    bool m_combatStarted = false;
    bool m_eventProcessing = false;
    bool m_eventQueueEmpty = true;
    bool m_interrupted = false;
    // Set by the pump while it hands events out, so that a pump re-entered from a listener does nothing.
    bool m_pumping = false;
    Protos::Gmt::Combat::CombatCoreDataProto m_activeCombat;
    std::unique_ptr<Combat::Core::Session> m_session;
    std::deque<std::string> m_logs;
    Ruvadi::Core::ChList m_subscriptions;
    Ruvadi::Core::ScopedUpdate m_pump;
};

// The component of a test scene that boots a fight without an encounter: the fight, the line-up, the animation kit
// and the abilities it names are read by the combat drafts. When it starts, a routine resumes every frame until the
// system manager in the locator is no longer busy, then ends; StartCombat does nothing.
class CombatBootHelper final : public Engine::RoutineHost
{
public:
    std::string CombatCoreProtoId;
    std::vector<std::string> PlayerCharacters; // at most 3
    std::string SelectedAnimKit;
    std::vector<std::string> Abilities; // at most 2

    void Start() override;
    // Whether the systems were no longer busy at the routine's last step.
    [[nodiscard]] bool IsReady() const { return m_ready; }
    void StartCombat() {}

private:
    bool m_ready = false;
};

// Defined for the boot helper; nothing sends it.
struct EvtCombatBootHelperStart
{
};

} // namespace Ruvadi::Combat::Presentation
