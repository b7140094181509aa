// The app's transition cinematic played by the app's cutscene playback with an incident's transition: the preload
// reaches the incident manager's stand-in, which reports the incident loaded two game seconds later, and the run
// then finishes the transition and the cinematic.

#include "app/MapTransitionCinematic.h"

#include "activities/api/IncidentTransitionData.h"
#include "app/CutscenePlaybackStandIn.h"
#include "app/IncidentManagerStandIn.h"
#include "cinematics/api/Cutscene.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "map/api/EncounterTransitionEvents.h"
#include "map/cameras/MapCutsceneInstanceContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class MapTransitionCinematicTest : public testing::Test
{
protected:
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }
    void Run(int frames)
    {
        for (; frames > 0; --frames)
        {
            m_clock->Advance(1.0 / 30.0);
            m_runtime.Tick();
        }
    }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    CutscenePlaybackStandIn m_playback;
    Core::Singleton<Cinematics::ICutscenePlayback>::Restore m_slot =
        Core::Singleton<Cinematics::ICutscenePlayback>::Temp(m_playback);
    std::vector<std::string> m_events;
    Core::ChList m_listeners = [this]
    {
        Core::ChList all = Core::StaticCh<Activities::EvtIncidentStart>::Subscribe(
            [this](const Activities::EvtIncidentStart& e) { m_events.push_back("incident start " + e.Character); });
        all.Move(Core::StaticCh<Map::EvtEncounterFinishMapTransition>::Subscribe(
            [this](const Map::EvtEncounterFinishMapTransition& e)
            {
                m_events.push_back("finish " + (e.EncounterTransitionData != nullptr
                                                    ? e.EncounterTransitionData->TransitionCharacter()
                                                    : std::string("(none)")));
            }));
        return all;
    }();
};

TEST_F(MapTransitionCinematicTest, PreloadsTheIncidentThenRunsUntilItHasLoaded)
{
    m_runtime.Tick();
    IncidentManagerStandIn::Create();
    auto& cinematic = MakeMapTransitionCinematic()->Instantiate(m_runtime);
    auto* cutscene = cinematic.GetComponent<Cinematics::Cutscene>();
    ASSERT_NE(cutscene, nullptr);
    const auto transition = std::make_shared<Activities::IncidentTransitionData>("inc_rescue", "Vexa", "incident-40",
                                                                                 std::vector<std::string>{});
    cutscene->InstanceContext = std::make_shared<Map::Cameras::MapCutsceneInstanceContext>(transition);
    int completed = 0;
    auto player = cutscene->Play(Core::Geometry::Xform{}, [] {});
    player->AddOnPlayComplete([&completed](Cinematics::ICinematicPlayer&) { ++completed; });

    Run(30); // one second: preloaded, the incident loading
    EXPECT_EQ(m_events, std::vector<std::string>{"incident start Vexa"});
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(m_log.Containing("cutscene cine_MapTransitionCine: PreloadEncounter").size(), 1u);

    Run(45); // past the two seconds of the incident's load
    EXPECT_EQ(m_events, (std::vector<std::string>{"incident start Vexa", "finish Vexa"}));
    EXPECT_EQ(completed, 1);
    player->Dispose();
}

} // namespace
} // namespace Ruvadi::App
