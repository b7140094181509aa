#include "core/TimeTriggerManager.h"

#include "core/Guard.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/IClock.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace Ruvadi::Core
{

const LogGroup& TimeTriggerManager::Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.time_trigger_manager", LogLevel::Error);
    return s_log;
}

TimeTriggerManager::TimeTriggerManager(std::shared_ptr<const Engine::IClock> clock) : m_clock(std::move(clock))
{
    SystemHelper::Register(*this, kSystemName);
}

void TimeTriggerManager::Create()
{
    auto* runtime = &Singleton<Engine::Runtime>::Require();
    Singleton<ITimerTriggerManager>::Set(std::make_shared<TimeTriggerManager>(runtime->SharedClock()));
}

bool TimeTriggerManager::ContainsTrigger(const TimeTrigger& data) const
{
    return std::find(m_triggers.begin(), m_triggers.end(), data) != m_triggers.end();
}

void TimeTriggerManager::AddTrigger(TimeTrigger data)
{
    const auto at = std::find_if(m_triggers.begin(), m_triggers.end(),
                                 [&](const TimeTrigger& entry) { return m_comparer.Compare(&entry, &data) >= 0; });
    m_triggers.insert(at, std::move(data));
}

bool TimeTriggerManager::RemoveTrigger(const TimeTrigger& data)
{
    const auto found = std::find(m_triggers.begin(), m_triggers.end(), data);
    if (found == m_triggers.end())
        return false;
    // The firing trigger leaves the list when its callback returns.
    if (&*found != m_firing)
        m_triggers.erase(found);
    return true;
}

void TimeTriggerManager::AfterStartup()
{
    // Without a frame loop (tests drive CheckTimers themselves) the triggers are only checked when called.
    if (auto* updates = Singleton<IUpdateManager>::Get()) // Get: no frame loop, checked when called
        updates->Add(UpdateFunc::Of<&TimeTriggerManager::CheckTimers>(*this));
}

void TimeTriggerManager::BeforeShutdown()
{
    if (auto* updates = Singleton<IUpdateManager>::Get()) // Get: no frame loop, nothing was added
        updates->Remove(UpdateFunc::Of<&TimeTriggerManager::CheckTimers>(*this));
}

RepeatCall TimeTriggerManager::CheckTimers(float /*frameTime*/)
{
    const std::int64_t now = m_clock->UnixMillis();
    auto it = m_triggers.begin();
    while (it != m_triggers.end() && now >= it->Time)
    {
        m_firing = &*it;
        // A trigger that throws is logged and dropped like one that fired; the later ones still fire.
        (void)GuardCall(
            Log(), [&] { it->Callback(it->Context); },
            [&] { return Format("during time trigger {0} at {1}", it->Context, it->Time); });
        m_firing = nullptr;
        it = m_triggers.erase(it);
    }
    return RepeatCall::Again;
}

} // namespace Ruvadi::Core
