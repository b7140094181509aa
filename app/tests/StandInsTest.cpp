#include "app/FirstExperienceStandIn.h"
#include "app/RoadSteps.h"
#include "app/TutorialStandIn.h"
#include "app/tests/FakeUIManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/entities/MapInputState.h"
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

TEST(TutorialStandIn, WhileResolvingAStepEveryGateDropsItsInteraction)
{
    TutorialStandIn tutorials;
    tutorials.SetResolvingStep(true);
    int ran = 0;
    tutorials.TryTutorialComplete(
        "ElementDemo_Controller.btn_go", [&] { ++ran; }, Interaction::DEFAULT_INTERACTION, -1, false);
    EXPECT_EQ(ran, 0);
    ASSERT_EQ(tutorials.Calls().size(), 1u); // still asked, and kept
    tutorials.SetResolvingStep(false);
    tutorials.TryTutorialComplete(
        "ElementDemo_Controller.btn_go", [&] { ++ran; }, Interaction::DEFAULT_INTERACTION, -1, false);
    EXPECT_EQ(ran, 1);
}

TEST(TutorialStandIn, RunsNoStepSoEveryGateRunsItsContinuationAtOnceAndEveryCallIsKept)
{
    TutorialStandIn tutorials;
    EXPECT_EQ(tutorials.CurrentTutorialId(), std::nullopt);

    std::vector<std::string> ran;
    tutorials.TryTutorialComplete(
        "Store_Controller.btn_buy", [&] { ran.push_back("buy"); }, Interaction::DEFAULT_INTERACTION, -1, false);
    EXPECT_EQ(ran, (std::vector<std::string>{"buy"})); // before the call returned
    tutorials.ClearTutorial();
    tutorials.TryTutorialComplete(
        "list_rows", [&] { ran.push_back("row"); }, Interaction::PRESS_AND_HOLD, 3, false);
    tutorials.TryTutorialComplete("", nullptr, Interaction::DEFAULT_INTERACTION, -1, true); // no continuation
    EXPECT_EQ(ran, (std::vector<std::string>{"buy", "row"}));
    EXPECT_EQ(tutorials.CurrentTutorialId(), std::nullopt);

    struct Expected
    {
        std::string Operation;
        std::string TargetId;
        int ListIdx = -1;
        bool AutoRequest = false;
        bool HadCallback = false;
    };
    const std::vector<Expected> expected = {
        {.Operation = "TryTutorialComplete", .TargetId = "Store_Controller.btn_buy", .HadCallback = true},
        {.Operation = "ClearTutorial"},
        {.Operation = "TryTutorialComplete", .TargetId = "list_rows", .ListIdx = 3, .HadCallback = true},
        {.Operation = "TryTutorialComplete", .AutoRequest = true},
    };
    ASSERT_EQ(tutorials.Calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& call = tutorials.Calls()[i];
        EXPECT_EQ(call.Operation, expected[i].Operation);
        EXPECT_EQ(call.TargetId, expected[i].TargetId);
        EXPECT_EQ(call.ListIdx, expected[i].ListIdx);
        EXPECT_EQ(call.AutoRequest, expected[i].AutoRequest);
        EXPECT_EQ(call.HadCallback, expected[i].HadCallback);
    }
}

TEST(TutorialStandIn, KeepsTheOverlaysHiddenFlagAndNotesEachCall)
{
    TutorialStandIn tutorials;
    EXPECT_FALSE(tutorials.TutorialUIHidden());
    tutorials.HideTutorialUI(true);
    EXPECT_TRUE(tutorials.TutorialUIHidden());
    tutorials.HideTutorialUI(false);
    EXPECT_FALSE(tutorials.TutorialUIHidden());
    ASSERT_EQ(tutorials.Calls().size(), 2u);
    EXPECT_EQ(tutorials.Calls()[0].Operation, "HideTutorialUI");
    EXPECT_TRUE(tutorials.Calls()[0].Hide);
    EXPECT_FALSE(tutorials.Calls()[1].Hide);
}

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

TEST(NeighbourStandIns, TheirBootMethodsInstallThemUnderTheInterfaces)
{
    const auto tutorials = Core::Singleton<Progression::ITutorialManager>::Temp(nullptr);
    const auto popups = Core::Singleton<UI::Screens::IPopupManager>::Temp(nullptr);
    TutorialStandIn::Create();
    Core::Testing::RecordingSystems systems;
    const auto systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    UI::Screens::PopupManager::Create();
    auto* tutorial = dynamic_cast<TutorialStandIn*>(Core::Singleton<Progression::ITutorialManager>::Get());
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(dynamic_cast<UI::Screens::PopupManager*>(Core::Singleton<UI::Screens::IPopupManager>::Get()), nullptr);
    bool ran = false;
    Core::Singleton<Progression::ITutorialManager>::Require().TryTutorialComplete(
        "btn", [&] { ran = true; }, Interaction::DEFAULT_INTERACTION, -1, false);
    EXPECT_TRUE(ran);
    EXPECT_EQ(tutorial->Calls().size(), 1u);
}

} // namespace
} // namespace Ruvadi::App
