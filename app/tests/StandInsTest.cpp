#include "app/BeaconOpenerStandIn.h"
#include "app/FirstExperienceStandIn.h"
#include "app/RoadSteps.h"
#include "app/tests/FakeUIManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "economy/api/BeaconHelper.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/entities/MapInputState.h"
#include "progression/tutorial/TutorialManager.h"
#include "protocol/world/Tutorial2.msg.h"
#include "ui/screens/PopupManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{
using Interaction = Progression::ITutorialManager::InteractionType;

TEST(FirstExperienceStandIn, MarksTheLandingSwitchesTheMapsTapsOnAndPushesTheMapKeptInTheHistory)
{
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{});
    const auto runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(runtime);
    Testing::FakeUIManager ui;
    const auto uiSwap = Core::Singleton<UI::Framework::IUIManager>::Temp(ui);
    Core::Testing::LogCapture capture;

    Core::StaticCh<Map::Entities::MapInputState>::Clear();
    FirstExperienceStandIn().FindAndRunFirstExperience();
    EXPECT_EQ(capture.Containing("I [app] FindAndRunFirstExperience: no queue, map opened").size(), 1u);
    ASSERT_TRUE(Core::StaticCh<Map::Entities::MapInputState>::HasValue()); // the map opened takes taps
    EXPECT_EQ(Core::StaticCh<Map::Entities::MapInputState>::Get().State(), Map::Entities::InputState::ENABLED);
    Core::StaticCh<Map::Entities::MapInputState>::Clear();
    EXPECT_EQ(runtime.Extension<RoadSteps>().Landings(), 1);
    EXPECT_EQ(ui.Calls, (std::vector<Testing::FakeUIManager::Call>{{"push", "map", true}}));
    ASSERT_NE(ui.CurrScreen(), nullptr);
    EXPECT_TRUE(ui.CurrScreen()->ContextualData().empty());
    EXPECT_FALSE(ui.CurrScreen()->SceneLoadData().has_value()); // the UI manager fills it from the template
    EXPECT_FALSE(ui.CurrScreen()->IsPlayerExperienceQueue());
    EXPECT_EQ(ui.CurrScreen()->ExperienceId(), "");
}

TEST(FirstExperienceStandIn, WithoutTheUIManagerOrTheEngineItStillPrintsItsLine)
{
    const auto runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(nullptr);
    const auto uiSwap = Core::Singleton<UI::Framework::IUIManager>::Temp(nullptr);
    Core::Testing::LogCapture capture;
    FirstExperienceStandIn().FindAndRunFirstExperience();
    EXPECT_EQ(capture.Containing("I [app] FindAndRunFirstExperience: no queue, map opened").size(), 1u);
    Core::StaticCh<Map::Entities::MapInputState>::Clear();
}

TEST(NeighbourManagers, TheirBootMethodsInstallThemUnderTheInterfaces)
{
    const auto tutorials = Core::Singleton<Progression::ITutorialManager>::Temp(nullptr);
    const auto popups = Core::Singleton<UI::Screens::IPopupManager>::Temp(nullptr);
    Core::Testing::RecordingSystems systems;
    const auto systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    Progression::Tutorial::TutorialManager::Create();
    UI::Screens::PopupManager::Create();
    ASSERT_NE(
        dynamic_cast<Progression::Tutorial::TutorialManager*>(Core::Singleton<Progression::ITutorialManager>::Get()),
        nullptr);
    ASSERT_NE(dynamic_cast<UI::Screens::PopupManager*>(Core::Singleton<UI::Screens::IPopupManager>::Get()), nullptr);
    EXPECT_EQ(systems.Systems.count("tutorial_manager"), 1u);
    // No step runs: the gate runs the continuation at once.
    bool ran = false;
    Core::Singleton<Progression::ITutorialManager>::Require().TryTutorialComplete(
        "btn", [&] { ran = true; }, Interaction::DEFAULT_INTERACTION, -1, false);
    EXPECT_TRUE(ran);
}

TEST(BeaconOpenerStandIn, RecordsTheRequestAndReportsItFailedNeverOpened)
{
    auto opener = std::make_shared<BeaconOpenerStandIn>();
    const auto swap = Core::Singleton<Economy::IBeaconOpener>::Temp(opener);
    Core::Testing::LogCapture capture;

    EXPECT_TRUE(Economy::BeaconHelper::TriggerBeaconOpeningSequence("VI_Beacon_Gold", "vault"));

    EXPECT_EQ(opener->Requests(), (std::vector<std::pair<std::string, std::string>>{{"VI_Beacon_Gold", "vault"}}));
    EXPECT_EQ(capture.Containing("[TriggerBeaconOpeningSequence] Trigger Beacon Failed. Err: NOT_AVAILABLE").size(),
              1u);
}

} // namespace
} // namespace Ruvadi::App
