// The popup templates built from a table of rows over documents in a scratch content folder: each popup's document
// in table order under an active canvas, its view controls bound by id, a damaged document left out alone, and the
// animators of the shown popups stepped each frame.

#include "ui/screens/templates/PopupTemplates.h"

#include "engine/AssetTable.h"
#include "engine/ManualClock.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/tests/TestRuntime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/RectUIControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

constexpr const char* kPanel = R"({"name": "NAME", "children": [
  {"name": "rect_main", "active": false, "children": [
    {"name": "btn_close", "components": [{"type": "Image", "color": "#202020"}]}]}]})";

void BindFirst(PopupDocument& popup)
{
    popup.Add<Controls::RectUIControl>("rect_main", "First_Controller", "rect_main");
    popup.AddButton("rect_main/btn_close", "First_Controller", "btn_close");
    popup.Add<Controls::RectUIControl>("rect_main/missing", "First_Controller", "missing");
}

void BindLast(PopupDocument& popup)
{
    popup.Add<Controls::RectUIControl>("rect_main", "Last_Controller", "rect_main");
}

class PopupTemplatesTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        std::filesystem::create_directories(m_folder.Path() / "ui" / "popups");
        for (const char* name : {"First", "Middle", "Prompt", "Last"})
        {
            std::string text = kPanel;
            text.replace(text.find("NAME"), 4, name);
            Engine::Testing::WriteFile(m_folder.Path() / "ui" / "popups" / (std::string(name) + ".layout.json"), text);
        }
        Engine::Testing::WriteFile(m_folder.Path() / "ui" / "popups" / "Middle.layout.json", R"({"name": "M", "ch)");
        Engine::AppInfo app;
        app.ContentPath = m_folder.Path().string();
        Runtime = std::make_unique<Engine::Runtime>(Clock, app, Engine::DeviceInfo{});
    }

    static constexpr PopupTemplates::Row kRows[] = {
        {PopupTemplates::kPopupTemplate, "ui/popups/First.layout", &BindFirst},
        {PopupTemplates::kPopupTemplate, "ui/popups/Middle.layout", &BindLast},
        {PopupTemplates::kPromptTemplate, "ui/popups/Prompt.layout", nullptr},
        {PopupTemplates::kPopupTemplate, "ui/popups/Last.layout", &BindLast},
    };

    static std::vector<std::string> ChildNames(const Engine::GameObject& object)
    {
        std::vector<std::string> names;
        for (const auto* child : object.GetTransform().Children())
            names.push_back(child->Owner().Name());
        return names;
    }

    Engine::Testing::ScratchFolder m_folder{"popup-templates-"};
};

TEST_F(PopupTemplatesTest, BuildsTheTemplatesPopupsInTableOrderUnderAnActiveScaledCanvas)
{
    Engine::GameObject& popup = PopupTemplates::Build(*Runtime, PopupTemplates::kPopupTemplate, kRows);
    EXPECT_EQ(popup.Name(), "prefab_popup");
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_NE(popup.GetComponent<Engine::Canvas>(), nullptr);
    ASSERT_NE(popup.GetComponent<Engine::CanvasScaler>(), nullptr);
    EXPECT_EQ(popup.GetComponent<Engine::CanvasScaler>()->ScaleMode(), Engine::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(ChildNames(popup), (std::vector<std::string>{"First", "Last"}));

    Engine::GameObject& prompt = PopupTemplates::Build(*Runtime, PopupTemplates::kPromptTemplate, kRows);
    EXPECT_EQ(prompt.Name(), "prefab_prompt");
    EXPECT_EQ(ChildNames(prompt), (std::vector<std::string>{"Prompt"}));
}

TEST_F(PopupTemplatesTest, BindsEachPopupsControlsByControllerAndElementId)
{
    Engine::GameObject& popup = PopupTemplates::Build(*Runtime, PopupTemplates::kPopupTemplate, kRows);
    std::vector<std::string> ids;
    for (const auto* control : popup.GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"First_Controller.rect_main", "First_Controller.btn_close",
                                             "Last_Controller.rect_main"}));
    const auto* button =
        popup.GetTransform().Children().front()->Owner().GetComponentInChildren<Controls::BasicButtonUIControl>(
            Engine::IncludeInactive::Yes);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->TargetGraphic(), button->Owner().GetComponent<Engine::Image>());
}

TEST_F(PopupTemplatesTest, ADamagedDocumentOrAMissingNodeIsOneErrorEachAndTheRestBuilds)
{
    Console.clear();
    Engine::GameObject& popup = PopupTemplates::Build(*Runtime, PopupTemplates::kPopupTemplate, kRows);
    EXPECT_EQ(LinesContaining("ui/popups/Middle.layout"), 1) << testing::PrintToString(Console);
    EXPECT_EQ(LinesContaining("the popup is left out of prefab_popup"), 1);
    EXPECT_EQ(LinesContaining("popup ui/popups/First.layout"), 1) << testing::PrintToString(Console);
    EXPECT_EQ(ChildNames(popup).size(), 2u);
}

TEST_F(PopupTemplatesTest, TheCanvasStepsTheAnimatorsOfItsShownPopupsOnly)
{
    Engine::GameObject& popup = PopupTemplates::Build(*Runtime, PopupTemplates::kPopupTemplate, kRows);
    const auto addAnimator = [](Engine::GameObject& node)
    {
        auto& animator = node.AddComponent<Engine::Animator>();
        (void)animator.AddState("Playing", 1.0F, false);
        return &animator;
    };
    Engine::GameObject& first = popup.GetTransform().Children().front()->Owner();
    Engine::GameObject& hiddenPanel = first.GetTransform().Children().front()->Owner(); // "rect_main", inactive
    Engine::Animator* shown = addAnimator(first);
    Engine::Animator* hidden = addAnimator(hiddenPanel);
    for (int frame = 0; frame < 15; ++frame)
        Frame(1.0 / 30);
    EXPECT_NEAR(shown->GetCurrentAnimatorStateInfo().NormalizedTime, 0.5F, 0.05F);
    EXPECT_EQ(hidden->GetCurrentAnimatorStateInfo().NormalizedTime, 0.0F);

    // A panel that opens starts stepping; so does an animator added after the build, as a list's rows are.
    hiddenPanel.SetActive(true);
    Engine::Animator* later = addAnimator(popup.GetTransform().Children().back()->Owner());
    for (int frame = 0; frame < 6; ++frame)
        Frame(1.0 / 30);
    EXPECT_NEAR(hidden->GetCurrentAnimatorStateInfo().NormalizedTime, 0.2F, 0.05F);
    EXPECT_NEAR(later->GetCurrentAnimatorStateInfo().NormalizedTime, 0.2F, 0.05F);
}

TEST(PopupTemplatesContent, BothTemplatesInstantiateFromTheContentAsActiveCanvasesNamedAfterTheirIds)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    PopupTemplates::Register(runtime);
    for (const std::string_view id : PopupTemplates::kTemplates)
    {
        SCOPED_TRACE(std::string(id));
        auto made = runtime.Content().InstantiateAsync(id, nullptr, false);
        for (int i = 0; i < 10 && !made.IsDone(); ++i)
        {
            clock->Advance(1.0 / 30);
            runtime.Tick();
        }
        ASSERT_EQ(made.Status(), Engine::AsyncOperationStatus::Succeeded);
        ASSERT_NE(made.Result(), nullptr);
        EXPECT_EQ(made.Result()->Name(), id);
        EXPECT_TRUE(made.Result()->ActiveSelf());
        EXPECT_NE(made.Result()->GetComponent<Engine::Canvas>(), nullptr);
    }
}

} // namespace
} // namespace Ruvadi::UI::Screens
