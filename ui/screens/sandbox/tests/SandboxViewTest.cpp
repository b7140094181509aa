// The developer sandbox's screen template on both phones: every section, shown by its button as the controller
// shows it, is legible with its controls bound to the controller's elements; a row's press reaches the controller
// from the plain, the recycling (pooled rows copied from the template row with their controls) and the snapping
// lists; and the nested lists' items name their row and item.

#include "ui/screens/sandbox/SandboxView.h"

#include "boot/services/PoolingManager.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/ScrollingListUIControl.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/SettableClock.h"
#include "ui/screens/sandbox/SandboxController.h"
#include "ui/screens/sandbox/TestTweenSequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Screens::Sandbox
{
namespace
{

using Section = SandboxController::Section;

struct SectionCase
{
    const char* Name;
    Section Shown;
    const char* Rect;
};

constexpr SectionCase kSectionCases[] = {
    {"Main", Section::Main, "sandbox_rect_main"},
    {"Buttons", Section::Buttons, "sandbox_rect_buttons"},
    {"Text", Section::Text, "sandbox_rect_text"},
    {"ScrollView", Section::ScrollView, "sandbox_rect_scrollview"},
    {"ScrollViewRecycle", Section::ScrollViewRecycle, "sandbox_rect_scrollview_recycle"},
    {"ScrollViewSnap", Section::ScrollViewSnap, "sandbox_rect_scrollview_snap"},
    {"Image", Section::Image, "sandbox_rect_image"},
    {"Tween", Section::Tween, "sandbox_rect_tween"},
    {"Sublist", Section::Sublist, "sandbox_rect_sublist"},
    {"TabView", Section::TabView, "sandbox_rect_tabview"},
};

class SandboxScreenOnPhones : public Engine::LayoutScreenTest
{
protected:
    void SetUp() override
    {
        LayoutScreenTest::SetUp();
        // The picture controls load through the content of the runtime in the locator.
        m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(*Runtime);
        // The UI manager's registry lists the controller's elements, its rows' included, as they are made.
        m_ui.Manager().AddController(SandboxController::_controllerId);
        // The pictures the sections name, as the app's content gives them.
        for (const std::string_view key : SandboxView::kPictures)
            Runtime->Content().Register(
                std::string(key),
                Engine::Sprite::FromTexture(std::string(key), std::make_shared<Engine::Texture2D>(8, 8)));
        m_controller = std::make_unique<SandboxController>();
        m_pools = std::make_shared<Boot::Services::PoolingManager>(*Runtime);
        (void)m_pools->Startup(0.0F);
        m_poolsSwap = Core::Singleton<Boot::Services::IPoolingManager>::Temp(m_pools);
    }
    void TearDown() override
    {
        m_screen = nullptr;
        m_poolsSwap = {};
        (void)m_pools->Shutdown(0.0F);
        m_runtimeSwap = {};
        LayoutScreenTest::TearDown();
    }

    // The scene's document, bound and registered as the scene's UI root registers it, with the elements' first
    // updates delivered.
    Engine::GameObject& Screen()
    {
        m_screen = ShowDocument(SandboxView::kDocument);
        EXPECT_NE(m_screen, nullptr);
        EXPECT_EQ(SandboxView::Build(*Runtime, *m_screen), m_screen);
        for (auto* control : m_screen->GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes))
            EXPECT_TRUE(control->Register(false)) << control->Id();
        Settle();
        return *m_screen;
    }
    // The elements' deferred updates and the frames that lay them out.
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
        {
            m_ui.Pass();
            Frame();
        }
    }
    void Show(Section section)
    {
        m_controller->ShowSection(section);
        Settle();
    }
    [[nodiscard]] Engine::GameObject* Node(const std::string& path) const
    {
        return Engine::LayoutPaths::FindObject(*m_screen, path);
    }
    // What the text at the path below the section area shows.
    [[nodiscard]] std::string Text(const std::string& path) const
    {
        const auto* text =
            Engine::LayoutPaths::Find<Engine::Text>(*m_screen, std::string(SandboxView::kArea) + "/" + path);
        return text != nullptr ? text->GetText() : std::string("<no text at ") + path + ">";
    }
    // The row button that shows the list-item id of `row` in the section's list.
    [[nodiscard]] Controls::BasicButtonUIControl* RowButton(const char* section, const char* list,
                                                            const std::string& rowId) const
    {
        Engine::GameObject* node = Node(std::string(SandboxView::kArea) + "/" + section + "/" + list);
        if (node == nullptr)
            return nullptr;
        const std::string id = std::string(SandboxController::_controllerId) + "." + rowId + ".list_button";
        for (auto* button : node->GetComponentsInChildren<Controls::BasicButtonUIControl>(Engine::IncludeInactive::No))
            if (button->Id() == id)
                return button;
        return nullptr;
    }

    Core::Testing::LogCapture m_capture;
    Framework::Testing::ControlScene m_ui;
    std::unique_ptr<SandboxController> m_controller;
    std::shared_ptr<Boot::Services::PoolingManager> m_pools;
    Core::Singleton<Boot::Services::IPoolingManager>::Restore m_poolsSwap;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    // A press reports its interaction to the trigger manager.
    std::shared_ptr<Framework::Testing::RecordingTriggers> m_triggers =
        std::make_shared<Framework::Testing::RecordingTriggers>();
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
    // A tween element times its sequence by the game's clock.
    std::shared_ptr<Framework::Testing::SettableClock> m_clock = std::make_shared<Framework::Testing::SettableClock>();
    Core::Singleton<State::IClockManager>::Restore m_clockSwap = Core::Singleton<State::IClockManager>::Temp(m_clock);
    Engine::GameObject* m_screen = nullptr;
};

TEST_P(SandboxScreenOnPhones, EachSectionShowsAloneAndIsLegibleWithItsControlsBound)
{
    Screen();
    for (const SectionCase& section : kSectionCases)
    {
        SCOPED_TRACE(section.Name);
        Show(section.Shown);
        for (const SectionCase& other : kSectionCases)
        {
            const Engine::GameObject* rect = Node(std::string(SandboxView::kArea) + "/" + other.Rect);
            ASSERT_NE(rect, nullptr) << other.Rect;
            EXPECT_EQ(rect->ActiveSelf(), other.Shown == section.Shown) << other.Rect;
        }
        const auto shown = CheckScreen();
        KeepPicture(shown, std::string("sandbox-") + section.Name);
        EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    }
    // The texts show the controller's, the section buttons its labels.
    EXPECT_EQ(Text("sandbox_rect_buttons/sandbox_button_result_txt"), "Press any button above");
    EXPECT_EQ(Text("sandbox_rect_tween/sandbox_txt_tween"), "-");
    const auto* recycle = Engine::LayoutPaths::Find<Engine::Text>(
        *m_screen, std::string(SandboxView::kSectionGrid) + "/sandbox_btn_scrollview_recycle_section/Label");
    ASSERT_NE(recycle, nullptr);
    EXPECT_EQ(recycle->GetText(), "Scroll View (Pooling/Recycling)");
}

struct RowPress
{
    Section Shown;
    const char* Rect;
    const char* List;
    const char* Row;
    const char* Expected;
};

// The plain, recycling and snapping lists show the same rows: a press on a row of each names the row's number and
// its list, the recycling list's rows being the pool's copies of the template row.
TEST_P(SandboxScreenOnPhones, ARowsPressReachesTheControllerFromEveryKindOfList)
{
    Screen();
    for (const RowPress& press : {
             RowPress{Section::ScrollView, "sandbox_rect_scrollview", "sandbox_horiz_list",
                      "sandbox_horiz_list.sandbox_horiz_sub_6", "Button 7 pressed in horiz list"},
             RowPress{Section::ScrollViewRecycle, "sandbox_rect_scrollview_recycle", "sandbox_vert_list",
                      "sandbox_vert_list.sandbox_vert_sub_2", "Button 3 pressed in vert list"},
             RowPress{Section::ScrollViewRecycle, "sandbox_rect_scrollview_recycle", "sandbox_horiz_list",
                      "sandbox_horiz_list.sandbox_horiz_sub_4", "Button 5 pressed in horiz list"},
             RowPress{Section::ScrollViewSnap, "sandbox_rect_scrollview_snap", "sandbox_vert_list",
                      "sandbox_vert_list.sandbox_vert_sub_0", "Button 1 pressed in vert list"},
         })
    {
        SCOPED_TRACE(press.Row);
        Show(press.Shown);
        Controls::BasicButtonUIControl* button = RowButton(press.Rect, press.List, press.Row);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsRegistered());
        button->Press();
        Settle();
        EXPECT_EQ(Text(std::string(press.Rect) + "/sandbox_sv_result_text"), press.Expected);
    }
    // The recycling lists hold their windows of pooled rows.
    const auto* vertical = Engine::LayoutPaths::Find<Controls::ScrollingListUIControl>(
        *m_screen, std::string(SandboxView::kArea) + "/sandbox_rect_scrollview_recycle/sandbox_vert_list");
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->Content()->Owner().GetTransform().Children().size(),
              static_cast<std::size_t>(SandboxView::kVerticalWindow));
}

TEST_P(SandboxScreenOnPhones, ANestedItemsPressNamesItsRowAndItem)
{
    Screen();
    Show(Section::Sublist);
    Engine::GameObject* parents =
        Node(std::string(SandboxView::kArea) + "/sandbox_rect_sublist/sandbox_vert_listparent");
    ASSERT_NE(parents, nullptr);
    const std::string id = std::string(SandboxController::_controllerId) +
                           ".sandbox_vert_listparent.sandbox_vert_parentsub_12.list_sublist.list_sublist_sub_3."
                           "list_btn_sub";
    Controls::BasicButtonUIControl* item = nullptr;
    for (auto* button : parents->GetComponentsInChildren<Controls::BasicButtonUIControl>(Engine::IncludeInactive::No))
        if (button->Id() == id)
            item = button;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Owner().GetComponentInChildren<Engine::Text>(Engine::IncludeInactive::No)->GetText(), "(12 , 3)");
    item->Press();
    Settle();
    EXPECT_EQ(Text("sandbox_rect_sublist/sandbox_txt_sublist_result"), "Row 12, Item 3 was pressed.");
}

TEST_P(SandboxScreenOnPhones, TheTweenSectionPlaysItsSequenceToTheEnd)
{
    Screen();
    Show(Section::Tween);
    auto* play = Engine::LayoutPaths::Find<Controls::BasicButtonUIControl>(
        *m_screen, std::string(SandboxView::kArea) + "/sandbox_rect_tween/TweenButtons/sandbox_btn_image_tween_play");
    ASSERT_NE(play, nullptr);
    const Engine::GameObject* first =
        Node(std::string(SandboxView::kArea) + "/sandbox_rect_tween/Stage/sandbox_img_tween1");
    ASSERT_NE(first, nullptr);
    const float start = first->GetTransform().LocalPosition.y;
    play->Press();
    for (int i = 0; i < 120 && Text("sandbox_rect_tween/sandbox_txt_tween") != "Tween finished!"; ++i)
        Settle();
    EXPECT_EQ(Text("sandbox_rect_tween/sandbox_txt_tween"), "Tween finished!");
    EXPECT_NEAR(first->GetTransform().LocalPosition.y, start - TestTweenSequence::kMoveDown, 0.5F);
}

INSTANTIATE_TEST_SUITE_P(Phones, SandboxScreenOnPhones, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::UI::Screens::Sandbox
