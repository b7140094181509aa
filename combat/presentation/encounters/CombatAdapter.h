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

#include "combat/core/LogLines.h"
#include "combat/presentation/api/ICombatAdapter.h"
#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"
#include "core/ScopedUpdate.h"
#include "engine/RoutineHost.h"
#include "protocol/combat/CombatcoreConstants.msg.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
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

// The last lines of a log, oldest first, in a ring of fixed size: once full, each new line is written into the
// string of the oldest (which keeps its storage, growing only for a line longer than any it held), so a steady
// stream of lines allocates nothing. A writer that can append a line itself takes that string from NextLine and
// writes there at once (a log callback made with LogCallback::IntoLines). A line read stays valid until the next
// Add, NextLine or Clear.
class KeptLogLines final : public Combat::Core::LogLines
{
public:
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        Iterator() = default;
        Iterator(const KeptLogLines* lines, std::size_t index) : m_lines(lines), m_index(index) {}
        reference operator*() const { return (*m_lines)[m_index]; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_index;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_index == b.m_index; }

    private:
        const KeptLogLines* m_lines = nullptr;
        std::size_t m_index = 0;
    };

    explicit KeptLogLines(std::size_t capacity) : m_capacity(capacity) {}

    void Add(std::string_view line) { NextLine().assign(line); }
    // The newest line, empty, for the caller to append its text to before anything else is added or read; the
    // oldest line goes once the ring is full. A ring that keeps nothing hands out a string it never shows.
    [[nodiscard]] std::string& NextLine() override
    {
        if (!m_full) [[unlikely]]
            return NextLineWhileFilling();
        std::string& slot = m_slots[m_oldest];
        m_oldest = m_oldest + 1 == m_capacity ? 0 : m_oldest + 1;
        slot.clear();
        return slot;
    }
    void Clear()
    {
        m_slots.clear();
        m_oldest = 0;
        m_full = false;
    }

    [[nodiscard]] std::size_t size() const { return m_slots.size(); }
    [[nodiscard]] bool empty() const { return m_slots.empty(); }
    // The i-th line, oldest first.
    [[nodiscard]] std::string_view operator[](std::size_t i) const
    {
        const std::size_t at = m_oldest + i;
        return m_slots[at < m_slots.size() ? at : at - m_slots.size()];
    }
    [[nodiscard]] std::string_view front() const { return (*this)[0]; }
    [[nodiscard]] std::string_view back() const { return (*this)[size() - 1]; }
    [[nodiscard]] Iterator begin() const { return {this, 0}; }
    [[nodiscard]] Iterator end() const { return {this, size()}; }

private:
    // NextLine while the ring fills (a new string each time) or for a ring that keeps nothing.
    [[nodiscard]] std::string& NextLineWhileFilling();

    std::size_t m_capacity;
    std::vector<std::string> m_slots;
    // NextLine's string when the ring keeps nothing.
    std::string m_discarded;
    std::size_t m_oldest = 0; // the slot of the oldest line once the ring is full
    bool m_full = false;
};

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
    [[nodiscard]] const KeptLogLines& Logs() const { return m_logs; }

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    void Subscribe();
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
    KeptLogLines m_logs{kKeptLogLines};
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
