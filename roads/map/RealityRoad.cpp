#include "roads/map/RealityRoad.h"

#include "activities/api/EvtRealitySwitched.h"
#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/api/Reality.h"
#include "roads/base/RoadSteps.h"
#include "state/api/IAltRealitiesManager.h"

namespace Ruvadi::App
{
namespace
{
constexpr const char* kObjectName = "[reality-road]";
} // namespace

void RealityRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<RealityRoad>();
    road.m_target = options.SwitchReality;
    road.m_step = options.SwitchReality.empty() ? Step::Done : Step::WaitForLanding;
    if (road.m_step != Step::Done)
        road.m_events = Core::StaticCh<Activities::EvtRealitySwitched>::Subscribe(
            [&road](const Activities::EvtRealitySwitched&)
            {
                AppLog().Info("EvtRealitySwitched received");
                if (road.m_step == Step::WaitForEvent)
                {
                    PrintCurrent();
                    road.m_step = Step::Done;
                }
            });
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_step != Step::Done; });
}

void RealityRoad::LateUpdate()
{
    if (m_step != Step::WaitForLanding || GetRuntime().Extension<RoadSteps>().Landings() == 0)
        return;
    if (Core::StaticCh<Map::EvtCurrentReality>::HasValue() || ++m_framesSinceLanding > kLookWaitFrames)
        Begin();
}

void RealityRoad::PrintCurrent()
{
    AppLog().Info("current reality: {0}", Core::Singleton<State::IAltRealitiesManager>::Require().CurrentRealityId());
}

void RealityRoad::Begin()
{
    if (Core::Singleton<State::IAltRealitiesManager>::Get() == nullptr) // none in a boot without the game's managers
    {
        Fail(std::string("reality switch to ") + m_target + ": no alternate realities manager");
        return;
    }
    PrintCurrent();
    m_step = Step::WaitForSwitch;
    const std::weak_ptr<bool> alive = m_alive;
    // The success callback runs before the event is sent: the event ends the step.
    Core::Singleton<State::IAltRealitiesManager>::Require().SwitchReality(
        m_target,
        [this, alive]
        {
            if (alive.expired())
                return;
            AppLog().Info("reality switch to {0} succeeded", m_target);
            m_step = Step::WaitForEvent;
        },
        [this, alive]
        {
            if (alive.expired())
                return;
            Fail(std::string("reality switch to ") + m_target + " failed");
        });
}

void RealityRoad::Fail(const std::string& line)
{
    AppLog().Info("{0}", line);
    m_step = Step::Done;
    GetRuntime().Extension<RoadSteps>().Fail(kStep, line);
}

} // namespace Ruvadi::App
