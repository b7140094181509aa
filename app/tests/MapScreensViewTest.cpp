// The map's screens as the player sees them: each document with its controls (MapScreensView) under the screens'
// canvas, in each state its controller shows (panels and modals open, the longest texts they hold), drawn on both
// phone screens through the legibility check; the element every control binds to; the overview's transition; and the
// hub over the map as the map scene builds it, against its golden picture.

#include "map/screens/views/MapScreensView.h"

#include "app/MapTapRoad.h"
#include "app/StandInScenes.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Transform.h"
#include "engine/render/tests/GoldenImage.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/framework/api/IUIControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Map::Screens::MapScreensView;

struct ScreenState
{
    const char* Name;
    std::vector<const char*> Shown;                         // nodes made active (by name, anywhere)
    std::vector<std::pair<const char*, const char*>> Texts; // node name, text
};

const std::string kLongName = "Professor Malvane Thorncastle the Unyielding Storm of the Eastern Docks";

const std::vector<ScreenState> kStates = {
    {"MapScreen", {}, {}},
    {"MapTeamUpPanel", {"rect_team_up"}, {}},
    {"MapLeaveModal", {"exit_modal_rect"}, {}},
    {"Hub",
     {"hub_profile_badge_rect", "hub_allies_badge_rect", "hub_missions_badge_rect"},
     {{"hub_playerlevel_txt", "9999"}}},
    {"Overview",
     {"rect_parent", "rect_quest_details"},
     {{"txt_enemy_name", kLongName.c_str()},
      {"txt_enemy_level", "Level 9999"},
      {"txt_pou_title", "The old harbour warehouse by the northern canal bridge"},
      {"txt_crime_type", "Robbery at the harbour: the crew guards the vault doors"},
      {"txt_cost", "99999"},
      {"txt_quest_details", "Win 25 fights against villains at their spawns anywhere in the city"}}},
    {"OverviewRewardPreview", {"rect_parent", "rect_reward_preview"}, {}},
    {"Spinner", {"rect_loading"}, {}},
};

class MapScreensLayout : public Engine::LayoutScreenTest
{
protected:
    // The map's screens built under a new screen canvas, as the map scene builds them.
    void ShowScreens()
    {
        std::string error;
        const auto canvas = Engine::LayoutContent::Load(*Runtime, kScreenCanvas, &error);
        ASSERT_NE(canvas, nullptr) << error;
        Canvas = &canvas->Instantiate(*Runtime);
        MapScreensView::BuildOverMap(*Runtime, *Canvas);
        MapScreensView::BuildModals(*Runtime, *Canvas);
    }
    Engine::GameObject* Named(const std::string& name) const
    {
        for (Engine::GameObject* object : Runtime->AllObjects())
            if (object->Name() == name && !object->IsDestroyed())
                return object;
        return nullptr;
    }
    // The ids of every view control under the canvas.
    std::multiset<std::string> BoundIds() const
    {
        std::multiset<std::string> ids;
        for (const UI::Framework::IUIControl* control :
             Canvas->GetComponentsInChildren<UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
            ids.insert(control->Id());
        return ids;
    }
};

TEST_P(MapScreensLayout, EveryStateOfTheMapScreensIsLegible)
{
    for (const ScreenState& state : kStates)
    {
        SCOPED_TRACE(state.Name);
        UseContentFolder(RUVADI_APP_CONTENT_DIR);
        ShowScreens();
        // Each state alone: the modals of the others stay closed, and the map's widgets stay under a modal.
        for (const char* name : state.Shown)
        {
            Engine::GameObject* node = Named(name);
            ASSERT_NE(node, nullptr) << name;
            node->SetActive(true);
        }
        for (const auto& [name, text] : state.Texts)
        {
            Engine::GameObject* node = Named(name);
            ASSERT_NE(node, nullptr) << name;
            auto* shown = node->GetComponent<Engine::Text>();
            ASSERT_NE(shown, nullptr) << name;
            shown->SetText(text);
        }
        const auto shown = CheckScreen();
        EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
        KeepPicture(shown, std::string("MapScreens") + state.Name);
    }
}

// The element ids of the controllers' tables that the documents show; each bound once.
TEST_P(MapScreensLayout, EachElementShownIsBoundOnceByItsControllerAndElementId)
{
    ShowScreens();
    const std::multiset<std::string> ids = BoundIds();
    const std::vector<std::pair<std::string_view, std::vector<const char*>>> expected = {
        {MapScreensView::kMapController,
         {"map_rect_parent", "rect_team_up", "compass_rect", "exit_modal_rect", "map_btn_teamup", "btn_teamup_close",
          "map_btn_inbox", "map_btn_settings", "map_btn_switch_map", "map_btn_compass", "map_btn_keys",
          "close_exit_modal", "confirm_exit_modal", "hub_parent_rect"}},
        {MapScreensView::kHubController,
         {"hub_parent_rect", "hub_playerprofile_rect", "hub_missions_badge_rect", "hub_profile_badge_rect",
          "hub_allies_badge_rect", "hub_playerlevel_txt", "hub_levelfill_img", "hub_playerprofile_btn", "hub_bag_btn",
          "hub_store_btn", "hub_allies_btn", "hub_missions_btn"}},
        {MapScreensView::kOverviewController,
         {"rect_parent",
          "rect_main",
          "rect_quest_details",
          "rect_reward_preview",
          "rect_environment_bg",
          "txt_enemy_name",
          "txt_enemy_level",
          "txt_pou_title",
          "txt_crime_type",
          "txt_cost",
          "txt_quest_details",
          "txt_header_rewards",
          "img_cost_parent",
          "img_cost_currency",
          "img_quest_details",
          "img_pou_icon",
          "icon_crime_type",
          "img_pou_poi",
          "btn_go",
          "btn_close",
          "btn_quest_giver_details",
          "btn_reward_preview",
          "model_avatar",
          "model_enemy",
          "transition_animator",
          "list_reward_preview"}},
        {MapScreensView::kSpinnerController, {"rect_loading"}},
    };
    std::size_t count = 0;
    for (const auto& [controller, elements] : expected)
        for (const char* element : elements)
        {
            const std::string id = std::string(controller) + "." + element;
            EXPECT_EQ(ids.count(id), 1U) << id;
            ++count;
        }
    EXPECT_EQ(ids.size(), count) << "a control bound to an element the tables do not name";
}

TEST_P(MapScreensLayout, EachButtonIsAControlOnItsOwnPicture)
{
    ShowScreens();
    for (const char* name : {"map_btn_inbox", "map_btn_compass", "confirm_exit_modal", "hub_playerprofile_btn",
                             "hub_missions_btn", "btn_go", "btn_close", "btn_reward_preview"})
    {
        Engine::GameObject* node = Named(name);
        ASSERT_NE(node, nullptr) << name;
        const auto* button = node->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_NE(button->TargetGraphic(), nullptr) << name;
        EXPECT_EQ(&button->TargetGraphic()->Owner(), node) << name;
    }
}

// "Show" opens and "Hide" closes, each over the transition's length; "Show" during the closing opens again.
TEST_P(MapScreensLayout, TheOverviewsTransitionOpensAndClosesOnItsTriggers)
{
    ShowScreens();
    Engine::GameObject* overview = Named("VillainSpawnOverview");
    ASSERT_NE(overview, nullptr);
    auto* animator = overview->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(overview->GetComponent<UI::Controls::AnimatorUIControl>(), nullptr);
    const auto state = [&]
    {
        return animator->GetCurrentAnimatorStateInfo();
    };
    const auto in = [&](std::string_view name)
    {
        return state().ShortNameHash == Engine::Animator::StringToHash(name);
    };
    // The map steps the transition itself, frame by frame.
    const auto frames = [&](std::string_view name)
    {
        for (int frame = 0; frame < 120 && !(in(name) && state().NormalizedTime >= 1.0F); ++frame)
            Frame();
    };
    Frame();
    EXPECT_TRUE(in("Closed"));
    animator->SetTrigger(MapScreensView::kShowTrigger);
    Frame();
    EXPECT_TRUE(in("Opening"));
    EXPECT_LT(state().NormalizedTime, 1.0F);
    frames("Opening");
    EXPECT_TRUE(in("Opening")) << "the opened overview stays at the end of its opening";
    EXPECT_GE(state().NormalizedTime, 1.0F);
    animator->SetTrigger(MapScreensView::kHideTrigger);
    Frame();
    EXPECT_TRUE(in("Closing"));
    animator->SetTrigger(MapScreensView::kShowTrigger);
    Frame();
    EXPECT_TRUE(in("Opening")) << "a new selection opens the closing overview again";
    EXPECT_LT(state().NormalizedTime, 1.0F);
}

// The scripted map tap presses the overview's buttons at their centres: a tap there clicks the button, and a button
// of a closed overview has no point.
TEST_P(MapScreensLayout, TheScriptedTapsPointAtTheOverviewsShownButtons)
{
    ShowScreens();
    Frame();
    EXPECT_FALSE(MapTapRoad::OverviewButtonPoint(*Runtime, "btn_go").has_value());
    Engine::GameObject* parent = Named("rect_parent");
    ASSERT_NE(parent, nullptr);
    parent->SetActive(true);
    Frame();
    Frame();
    for (const char* name : {"btn_go", "btn_close"})
    {
        SCOPED_TRACE(name);
        const auto point = MapTapRoad::OverviewButtonPoint(*Runtime, name);
        ASSERT_TRUE(point.has_value());
        EXPECT_GT(point->x, 0);
        EXPECT_LT(point->x, static_cast<float>(GetParam().Width));
        EXPECT_GT(point->y, 0);
        EXPECT_LT(point->y, static_cast<float>(GetParam().Height));
        auto* button = Named(name)->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        button->OnClick().AddListener([&clicks] { ++clicks; });
        Runtime->Extension<Engine::InputState>().Play(Engine::InputScript().Tap(Runtime->FrameCount() + 1, *point));
        for (int frame = 0; frame < 4; ++frame)
            Frame();
        EXPECT_EQ(clicks, 1);
    }
    EXPECT_FALSE(MapTapRoad::OverviewButtonPoint(*Runtime, "btn_nothing").has_value());
}

INSTANTIATE_TEST_SUITE_P(Phones, MapScreensLayout, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

// The hub over the map as the map scene lays it out: the map's document with its screens and the key panel.
class MapHubPicture : public Engine::LayoutScreenTest
{
};

TEST_P(MapHubPicture, TheHubOverTheMapMatchesItsGoldenPicture)
{
    std::string error;
    const auto map = Engine::LayoutContent::Load(*Runtime, "ui/scenes/Map.layout", &error);
    ASSERT_NE(map, nullptr) << error;
    Engine::GameObject& document = map->Instantiate(*Runtime);
    ASSERT_NE(StandInScenes::BuildMapScreens(*Runtime, document), nullptr);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "MapHub");
    EXPECT_TRUE(Engine::GoldenImage::Matches(shown.Picture, "map_hub"));
}

// What lies over the map in drawing order: the map screen's widgets and the hub, the key panel, then the map
// screen's modals over them, the overview and the spinner on top.
TEST_P(MapHubPicture, TheModalsCoverTheHubAndTheKeyPanel)
{
    std::string error;
    const auto map = Engine::LayoutContent::Load(*Runtime, "ui/scenes/Map.layout", &error);
    ASSERT_NE(map, nullptr) << error;
    Engine::GameObject& document = map->Instantiate(*Runtime);
    ASSERT_NE(StandInScenes::BuildMapScreens(*Runtime, document), nullptr);
    std::vector<std::string> order;
    for (const Engine::Transform* child : document.GetTransform().Children())
        order.push_back(child->Owner().Name());
    const std::vector<std::string> drawn = {"MapScreen",       "UniversalHub",         "KeyPanel",      "rect_team_up",
                                            "exit_modal_rect", "VillainSpawnOverview", "LoadingSpinner"};
    ASSERT_GE(order.size(), drawn.size());
    EXPECT_EQ(std::vector<std::string>(order.end() - static_cast<std::ptrdiff_t>(drawn.size()), order.end()), drawn);
}

INSTANTIATE_TEST_SUITE_P(Phone, MapHubPicture, testing::Values(Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
