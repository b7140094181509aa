/*
 * Asks the realities manager for one switch and reports each stage of the answer. LateUpdate waits
 * for the landing and a first look, then Begin makes the request. Its success callback moves the
 * step to WaitForEvent, and the EvtRealitySwitched handler then prints the new reality and
 * finishes. A missing manager or the failure callback finishes with a line instead.
 */
#include "roads/map/RealityRoad.h"

#include "activities/api/EvtRealitySwitched.h"
#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/api/Reality.h"
#include "roads/base/KnownNames.h"
#include "state/api/IAltRealitiesManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{
constexpr const char* kObjectName = "[reality-road]";
} // namespace

void RealityRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.SwitchReality.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<RealityRoad>();
    road.m_target = options.SwitchReality;
    road.m_events = Core::StaticCh<Activities::EvtRealitySwitched>::Subscribe(
        [&road](const Activities::EvtRealitySwitched&)
        {
            AppLog().Info("EvtRealitySwitched received");
            // Other switch events are logged too, but only one that follows this road's success
            // callback ends the step.
            if (!road.Finished() && road.m_step == Step::WaitForEvent)
            {
                PrintCurrent();
                road.Finish();
            }
        });
}

void RealityRoad::LateUpdate()
{
    if (Finished() || m_step != Step::WaitForLanding || !Landed())
        return;
    // The counter moves only while there is no look; the 301st such frame begins the switch
    // anyway.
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
        FinishWithLine(std::string("reality switch to ") + Core::Echo(m_target) + ": no alternate realities manager");
        return;
    }
    PrintCurrent();
    // Set before the request: a success callback run inside the call moves on to WaitForEvent,
    // which a later assignment would undo. It also keeps LateUpdate from beginning twice.
    m_step = Step::WaitForSwitch;
    const std::weak_ptr<bool> alive = m_alive;
    // The success callback runs before the event is sent: the event ends the step.
    Core::Singleton<State::IAltRealitiesManager>::Require().SwitchReality(
        m_target,
        [this, alive]
        {
            // m_alive goes with the component, so this test has to come before any member is used.
            if (alive.expired())
                return;
            AppLog().Info("reality switch to {0} succeeded", Core::Echo(m_target));
            m_step = Step::WaitForEvent;
        },
        [this, alive]
        {
            if (alive.expired())
                return;
            // A reality the player cannot switch to: the step offers those the player can.
            std::vector<std::string> ids;
            if (const auto* realities = Core::Singleton<State::IAltRealitiesManager>::Get()) // gone at shutdown
                for (const auto& [id, reality] : realities->AvailableRealityData())
                    ids.push_back(id);
            // Known names are added only when the target is not among them; an available reality
            // that failed gets none.
            FinishWithLine(std::string("reality switch to ") + Core::Echo(m_target) + " failed",
                           std::find(ids.begin(), ids.end(), m_target) == ids.end() ? KnownNames("realities", ids)
                                                                                    : std::string());
        });
}

} // namespace Ruvadi::App
