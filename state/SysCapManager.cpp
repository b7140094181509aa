/*
 * Builds one merged capability record for the graphics memory given at construction. Startup
 * subscribes to EvtGmtReceived, and each such event runs UpdateCurrent, which picks the fitting
 * templates with IsValid, merges them, stores the result and then sends EvtSysCapValid. Readers
 * get the record through Current, which answers null until the first merge and again after
 * Dispose.
 */
#include "state/SysCapManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtSysCapValid.h"
#include "state/api/IGmtManager.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace Ruvadi::State
{
namespace
{
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.sys_cap", Core::LogLevel::Error);
    return s_log;
}
} // namespace

SysCapManager::SysCapManager(std::int32_t graphicsMemoryMb) : m_graphicsMemoryMb(graphicsMemoryMb) {}

void SysCapManager::Create()
{
    const auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: tools and tests run without an engine
    Core::Singleton<ISysCapManager>::Set(
        std::make_shared<SysCapManager>(runtime != nullptr ? runtime->Device().GraphicsMemoryMb : 0));
}

const Protos::Gmt::SysCapProto* SysCapManager::Current() const
{
    // Points into the member itself: the next merge changes what it shows, and Dispose ends it, so
    // callers should not hold on to it.
    return m_current ? &*m_current : nullptr;
}

// Both bounds are inclusive, and a bound of 0 or less is no bound. With a minimum of 2048 and no
// maximum, 2048 fits and 2047 does not.
bool SysCapManager::IsValid(const Protos::Gmt::SysCapProto_Condition& condition, std::int32_t graphicsMemoryMb) noexcept
{
    return (condition.GraphicsMemoryMin <= 0 || graphicsMemoryMb >= condition.GraphicsMemoryMin) &&
           (condition.GraphicsMemoryMax <= 0 || graphicsMemoryMb <= condition.GraphicsMemoryMax);
}

void SysCapManager::UpdateCurrent(const IGmtManager& templates)
{
    const auto all = templates.GetAll<Protos::Gmt::SysCapProto>();
    // Holds views and pointers instead of copies, so it must not outlive the templates walked
    // here.
    std::vector<std::pair<std::string_view, const Protos::Gmt::SysCapProto*>> ordered;
    ordered.reserve(all.size());
    for (const auto& [id, capability] : all)
        ordered.emplace_back(id, &capability);
    // By order, then by template id compared ordinally.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b)
                     { return std::tie(a.second->Order, a.first) < std::tie(b.second->Order, b.first); });
    Protos::Gmt::SysCapProto merged;
    for (const auto& [id, capability] : ordered)
    {
        // One fitting condition is enough; a template that lists none does not apply.
        const bool fits = std::any_of(capability->Cond.begin(), capability->Cond.end(),
                                      [this](const auto& condition) { return IsValid(condition, m_graphicsMemoryMb); });
        if (!fits)
            continue;
        // Merging in sorted order lets the template with the higher Order win where two set the
        // same field.
        merged.MergeFrom(*capability);
        merged.Cond.clear();
        Log().Debug("device capability {0} applies", id);
    }
    // Stored before the event goes out, so a handler that calls Current already sees the new
    // record. With no fitting template this is a default record, not null.
    m_current = std::move(merged);
    Core::StaticCh<EvtSysCapValid>::Send(EvtSysCapValid{});
}

Core::RepeatCall SysCapManager::Startup(float /*deltaTime*/)
{
    // Drops an earlier subscription, so a repeated Startup begins from none. The handler captures
    // this and must not outlive the manager.
    m_subscriptions.Dispose();
    m_subscriptions = Core::StaticCh<EvtGmtReceived>::Subscribe(
        [this](const EvtGmtReceived&)
        {
            // The template manager sends this news: it is there.
            UpdateCurrent(Core::Singleton<IGmtManager>::Require());
        });
    return Core::RepeatCall::Done;
}

Core::RepeatCall SysCapManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void SysCapManager::BeforeShutdown()
{
    // Stops further merges but keeps the record, which stays readable until Dispose.
    m_subscriptions.Dispose();
}

void SysCapManager::Dispose()
{
    m_subscriptions.Dispose();
    m_current.reset();
}

} // namespace Ruvadi::State
