#pragma once
// The one implementation of ITimerTriggerManager, a system ("time_trigger_manager", no dependencies) whose
// checker runs in the frame loop from AfterStartup to BeforeShutdown. Main thread only.

#include "core/ISystem.h"
#include "core/ITimerTriggerManager.h"

#include <list>
#include <memory>

namespace Ruvadi::Engine
{
class IClock;
}

namespace Ruvadi::Core
{

class LogGroup;

class TimeTriggerManager final : public ITimerTriggerManager, public ISystem
{
public:
    static constexpr const char* kSystemName = "time_trigger_manager";

    // Registers itself with the system manager in the locator; clock gives the wall-clock time.
    explicit TimeTriggerManager(std::shared_ptr<const Engine::IClock> clock);
    TimeTriggerManager(const TimeTriggerManager&) = delete;
    TimeTriggerManager& operator=(const TimeTriggerManager&) = delete;

    // Boot entry (default priority): installs the manager under ITimerTriggerManager on the engine runtime's clock.
    static void Create();

    [[nodiscard]] bool ContainsTrigger(const TimeTrigger& data) const override;
    void AddTrigger(TimeTrigger data) override;
    bool RemoveTrigger(const TimeTrigger& data) override;

    RepeatCall Startup(float) override { return RepeatCall::Done; }
    RepeatCall Shutdown(float) override { return RepeatCall::Done; }
    void AfterStartup() override;
    void BeforeShutdown() override;

    // The per-frame check: fires every trigger that is due, in time order. Always answers Again.
    RepeatCall CheckTimers(float frameTime);

    [[nodiscard]] std::size_t Count() const { return m_triggers.size(); }
    [[nodiscard]] static const LogGroup& Log();

private:
    std::shared_ptr<const Engine::IClock> m_clock;
    std::list<TimeTrigger> m_triggers; // ascending Time
    FirstHitTriggerComparer m_comparer;
    const TimeTrigger* m_firing = nullptr; // the trigger whose callback runs now; removed once it returns
};

} // namespace Ruvadi::Core
