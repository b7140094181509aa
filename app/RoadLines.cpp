/*
 * Reports by two paths: scene events log at once from callbacks installed in Awake, while system
 * statuses are polled each LateUpdate and compared with the previous frame's copy in m_last.
 * OnDestroy takes both callbacks down again.
 */
#include "app/RoadLines.h"

#include "boot/EvtSceneReport.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app", Core::LogLevel::Info);
    return s_log;
}

} // namespace

void RoadLines::Awake()
{
    GetRuntime().SetSceneLoadedListener([](const Engine::Scene& scene)
                                        { Log().Info("scene {0} loaded", scene.Name()); });
    m_subscriptions = Core::StaticCh<Boot::EvtSceneReport>::Subscribe(
        [](const Boot::EvtSceneReport& report)
        {
            if (report.What == Boot::EvtSceneReport::Change::Activated)
                Log().Info("scene {0} activated", report.SceneName);
            else
                Log().Info("scene {0} retired {1}", report.SceneName, Boot::ToString(report.Scope));
        });
}

void RoadLines::LateUpdate()
{
    // Get: a run whose boot failed has no system manager, and then no system lines.
    const auto* systems = Core::Singleton<Core::ISystemManager>::Get();
    if (systems == nullptr)
        return;
    const auto now = systems->AllSystemStatusesInfo();
    for (const auto& info : now)
    {
        const auto before =
            std::find_if(m_last.begin(), m_last.end(),
                         [&info](const Core::SystemStatusInfo& seen) { return seen.SystemName == info.SystemName; });
        // A system absent from m_last counts as changed, so the first frame logs them all.
        // Statuses are sampled once a frame: one that goes from A to B to C between two samples
        // logs C only.
        if (before != m_last.end() && before->Status == info.Status)
            continue;
        Log().Info("frame {0}: system {1} {2}", GetRuntime().FrameCount(), info.SystemName,
                   Core::ToString(info.Status));
    }
    // Replaced whole, so a system that leaves the list is forgotten and logged anew on its return.
    m_last = now;
}

void RoadLines::OnDestroy()
{
    // An empty function takes the scene listener out of the runtime.
    GetRuntime().SetSceneLoadedListener({});
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::App
