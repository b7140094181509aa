/*
 * Plays one ring match as a road step, driven by a phase that LateUpdate reads each frame. Attach
 * creates the road only when an id was given. Once the landing check passes, Begin starts the
 * scripted taps, the points count and the load of the display. The load's callback configures the
 * game and opens the Playing phase, in which the taps are stepped until the display object is
 * gone; that is taken as the end of the match.
 */
#include "roads/activities/RingMatchRoad.h"

#include "activities/events/MiniGameEvents.h"
#include "activities/incident/minigame/RingMatchDisplay.h"
#include "activities/incident/minigame/RingMatchEvents.h"
#include "activities/incident/minigame/RingMatchTester.h"
#include "activities/incident/minigame/RingMatchUI.h"
#include "app/common/AppLog.h"
#include "app/common/AppOptions.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <vector>

namespace Ruvadi::App
{

namespace
{
constexpr const char* kObjectName = "[ring-match-road]";
} // namespace

void RingMatchRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.RingMatch.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<RingMatchRoad>();
    road.m_id = options.RingMatch;
}

void RingMatchRoad::Begin()
{
    // Set before the load is requested: a callback that ran at once would set Playing, and an
    // assignment after it would undo that. Leaving WaitForLanding also keeps LateUpdate from
    // calling Begin again.
    m_phase = Phase::WaitForDisplay;
    m_taps = std::make_unique<RingMatchTaps>(RingMatchTaps::Mode::Exact, std::vector<std::string>{m_id});
    m_subscriptions.Move(Core::StaticCh<Activities::Events::EvtMiniGamePointsUpdate>::Subscribe(
        [this](const Activities::Events::EvtMiniGamePointsUpdate& evt)
        {
            // Each points update counts as one ring, while its total is already a running sum and
            // so replaces the old one: totals of 100 then 250 give 2 rings and 250 points.
            ++m_rings;
            m_points = evt.TotalPoints;
        }));
    auto load =
        GetRuntime().Content().InstantiateAsync(Activities::Incident::RingMatchDisplay::kAddress, nullptr, false);
    load.OnCompleted(
        [this, life = std::weak_ptr<int>(m_life)](const Engine::AsyncOperationHandle<Engine::GameObject>& done)
        {
            // The callback holds a raw this, so m_life, which dies with the road, is checked
            // before any member is touched.
            if (life.expired())
                return;
            Engine::GameObject* display =
                done.Status() == Engine::AsyncOperationStatus::Succeeded ? done.Result() : nullptr;
            auto* ui = display != nullptr ? display->GetComponent<Activities::Incident::RingMatchUI>() : nullptr;
            if (ui == nullptr)
            {
                Finish("the ring match display did not come: " + done.Error());
                return;
            }
            // Over the map, whichever scene the map loads or drops meanwhile.
            GetRuntime().DontDestroyOnLoad(*display);
            m_display = display;
            auto& tester = display->AddComponent<Activities::Incident::RingMatchTester>();
            tester._ringMatchDataProtoID = m_id;
            tester._ui = Engine::MakeWeakRef(ui);
            if (!tester.Configure())
            {
                ui->DestroySelf();
                Finish("ring match " + Core::Echo(m_id) + " makes no game");
                return;
            }
            m_phase = Phase::Playing;
        });
}

void RingMatchRoad::LateUpdate()
{
    if (Finished())
        return;
    switch (m_phase)
    {
    case Phase::WaitForLanding:
        if (Landed() && !OtherStepsPending())
            Begin();
        return;
    case Phase::WaitForDisplay:
        return;
    case Phase::Playing:
        (void)m_taps->Step(GetRuntime());
        // Tested only in Playing, since m_display is also unset while the load still runs.
        if (m_display.Get() == nullptr)
        {
            AppLog().Info("ring match {0}: finished, {1} rings, points {2}", m_id, m_rings, m_points);
            m_subscriptions.Dispose();
            Finish();
        }
        return;
    }
}

} // namespace Ruvadi::App
