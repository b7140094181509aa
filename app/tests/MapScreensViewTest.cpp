// The map's screens as the player sees them: each document with its controls (MapScreensView) under the screens'
// canvas, in each state its controller shows (panels and modals open, the longest texts they hold), drawn on both
// phone screens through the legibility check; the element every control binds to; the overview's transition; and the
// hub over the map as the map scene builds it, against its golden picture.

#include "map/screens/views/MapScreensView.h"

#include "cinematics/audio/ui/UIButtonAudioActionHandler.h"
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "roads/map/MapTapRoad.h"
#include "social/teamup/TeamUpPanelView.h"
#include "social/teamup/TeamUpScreenController.h"
#include "standin/SoundContent.h"
#include "standin/StandInScenes.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/framework/api/IUIControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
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
    {"MapTeamUpPanelMembers",
     {"rect_team_up"},
     {{"txt_team_up_info",
       "Current Team-up ID :\nTU-FIXTURE-0123456789-ABCDEFGHIJ\n\n1 - Professor Malvane Thorncastle "
       "(HOST)\n2 - Sorrel of the Eastern Docks - me\n3 - Ravel\n4 - Nightingale\n"}}},
    {"MapTeamUpPanelScanner", {"rect_team_up", "rect_scanner", "qr_scanner_img"}, {}},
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
    {"FactionBaseLanding",
     {"faction_base_root", "poi_image", "quest_giver_details_rect"},
     {{"poi_name", "The old harbour warehouse by the northern canal bridge and the market"},
      {"poi_faction_label", "Wardens of the Eastern Docks BASE"},
      {"health_text", "99999 / 99999"},
      {"poi_supply_cooldown_label", "SUPPLY DROP IN 59M"},
      {"quest_giver_details_txt", "Win 25 fights against villains at their spawns anywhere in the city"}}},
    {"FactionSelect",
     {"faction_select", "poi_time_left_label", "contribution_end_timer"},
     {{"contribute_faction_text_1", "Wardens of the Eastern Docks"},
      {"contribute_faction_text_2", "Umbra of the Western Hills"},
      {"contribution_value_faction_1", "999999"},
      {"contribution_value_faction_2", "999999"},
      {"total_contribution_text", "99999 / 99999"},
      {"total_contribution_faction_level_text", "99"},
      {"contribution_end_timer", "23H:59M:59S"},
      {"poi_contribute_to_faction", "Wardens of the Eastern Docks"},
      {"item_select_button_text", "Building supplies from the harbour"},
      {"contribute_current_selection", "9999"},
      {"contribute_max_amount", "9999"}}},
    {"FactionSelectItems", {"faction_select", "item_parent_rect"}, {}},
    {"FactionBaseAttackingRooms",
     {"FactionBaseAttackingRooms/fbr_rect_parent"},
     {{"fbr_txt_poi_name", "faction-base-99999"},
      {"fbr_txt_base_name", "Wardens of the Eastern Docks Faction Base"},
      {"fbr_txt_health", "Health: 99999"}}},
    {"FactionBaseDefendingRooms", {"FactionBaseDefendingRooms/fbr_rect_parent"}, {}},
};

// The nodes a state hides (by name, anywhere): the team-up panel as its controller shows it, in no team-up, in one
// of four with long names, and with the camera scanning.
const std::map<std::string_view, std::vector<const char*>> kHidden = {
    {"MapTeamUpPanel", {"txt_team_up_info", "qr_img_team_up_id", "btn_leave", "btn_disband"}},
    {"MapTeamUpPanelMembers", {"txt_team_up_not_found", "btn_create", "rect_join"}},
    {"MapTeamUpPanelScanner", {"txt_team_up_info", "qr_img_team_up_id", "btn_leave", "btn_disband"}},
};

// The rows each faction-base list shows in the pictures: the longest texts they hold.
struct ListRows
{
    const char* List;     // the list's node, below the state's first shown node
    const char* Document; // the row's document
    int Count;
    std::vector<std::pair<const char*, const char*>> Texts;
    const char* Nested = nullptr; // a list inside each row, with NestedCount rows of NestedDocument
    const char* NestedDocument = nullptr;
    int NestedCount = 0;
};

const std::vector<std::pair<const char*, ListRows>> kRows = {
    {"FactionSelectItems",
     {"fbs_list_items",
      "ui/map/FactionSelectItemRow.layout",
      3,
      {{"txt_item_name", "Building supplies from the harbour"}, {"txt_item_quantity", "9999"}}}},
    {"FactionBaseAttackingRooms",
     {"fbr_list_rooms",
      "ui/map/FactionBaseRoomRow.layout",
      3,
      {{"txt_room_level", "LVL 99"}, {"txt_room_damage", "999999"}},
      "list_enemies",
      "ui/map/FactionBaseEnemyRow.layout",
      7}},
    {"FactionBaseDefendingRooms",
     {"fbr_list_rooms",
      "ui/map/FactionBaseRoomRow.layout",
      2,
      {{"txt_room_level", "LVL 99"}, {"txt_room_damage", "999999"}},
      "list_enemies",
      "ui/map/FactionBaseEnemyRow.layout",
      9}},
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
        (void)AddSoundComponentTypes(); // the map screen's document places the music's audio handler
        MapScreensView::BuildOverMap(*Runtime, *Canvas);
        (void)Social::TeamUp::TeamUpPanelView::Build(*Runtime, *Canvas);
        MapScreensView::BuildModals(*Runtime, *Canvas);
    }
    // The object of that name anywhere, or of "ROOT/PATH" the node at the path below the object named ROOT.
    Engine::GameObject* Named(const std::string& name) const
    {
        if (const auto slash = name.find('/'); slash != std::string::npos)
        {
            Engine::GameObject* root = Named(name.substr(0, slash));
            return root != nullptr ? Engine::LayoutPaths::FindObject(*root, name.substr(slash + 1)) : nullptr;
        }
        for (Engine::GameObject* object : Runtime->AllObjects())
            if (object->Name() == name && !object->IsDestroyed())
                return object;
        return nullptr;
    }
    // A row document instantiated under the list node (as the list control makes its rows), with its texts.
    Engine::GameObject* AddRow(Engine::GameObject& list, const char* document,
                               const std::vector<std::pair<const char*, const char*>>& texts)
    {
        std::string error;
        const auto row = Engine::LayoutContent::Load(*Runtime, document, &error);
        EXPECT_NE(row, nullptr) << error;
        if (row == nullptr)
            return nullptr;
        Engine::GameObject& made = row->Instantiate(*Runtime, &list.GetTransform());
        for (const auto& [name, text] : texts)
            for (Engine::Text* shown : made.GetComponentsInChildren<Engine::Text>(Engine::IncludeInactive::Yes))
                if (shown->Owner().Name() == name)
                    shown->SetText(text);
        return &made;
    }
    void AddRows(const char* state)
    {
        for (const auto& [name, rows] : kRows)
        {
            if (std::string_view(name) != state)
                continue;
            Engine::GameObject* shown = Named(kStatesRoot(state));
            ASSERT_NE(shown, nullptr) << state;
            Engine::GameObject* list = Engine::LayoutPaths::FindObject(*shown, rows.List);
            if (list == nullptr)
                for (Engine::GameObject* object : Runtime->AllObjects())
                    if (object->Name() == rows.List && !object->IsDestroyed())
                    {
                        for (const Engine::Transform* up = &object->GetTransform(); up != nullptr; up = up->Parent())
                            if (&up->Owner() == shown)
                                list = object;
                    }
            ASSERT_NE(list, nullptr) << rows.List;
            for (int r = 0; r < rows.Count; ++r)
            {
                Engine::GameObject* row = AddRow(*list, rows.Document, rows.Texts);
                ASSERT_NE(row, nullptr);
                if (rows.Nested == nullptr)
                    continue;
                Engine::GameObject* nested = Engine::LayoutPaths::FindObject(*row, rows.Nested);
                ASSERT_NE(nested, nullptr) << rows.Nested;
                for (int n = 0; n < rows.NestedCount; ++n)
                    ASSERT_NE(AddRow(*nested, rows.NestedDocument, {{"txt_level", "99"}}), nullptr);
            }
        }
    }
    // The root whose rows a state shows: the panel's root for the rooms, the construction panel for its items.
    static std::string kStatesRoot(std::string_view state)
    {
        if (state == "FactionSelectItems")
            return "FactionSelect";
        return std::string(state);
    }
    // The ids of every view control under the canvas and on the overview's faceoff stage.
    std::multiset<std::string> BoundIds() const
    {
        std::multiset<std::string> ids;
        for (const Engine::GameObject* root : {Canvas, Named(std::string(MapScreensView::kFaceoffStage))})
        {
            EXPECT_NE(root, nullptr);
            if (root == nullptr)
                continue;
            for (const UI::Framework::IUIControl* control :
                 root->GetComponentsInChildren<UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
                ids.insert(control->Id());
        }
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
        for (const char* name : kHidden.contains(state.Name) ? kHidden.at(state.Name) : std::vector<const char*>())
        {
            Engine::GameObject* node = Named(name);
            ASSERT_NE(node, nullptr) << name;
            node->SetActive(false);
        }
        for (const auto& [name, text] : state.Texts)
        {
            Engine::GameObject* node = Named(name);
            ASSERT_NE(node, nullptr) << name;
            auto* shown = node->GetComponent<Engine::Text>();
            ASSERT_NE(shown, nullptr) << name;
            shown->SetText(text);
        }
        AddRows(state.Name);
        const auto shown = CheckScreen();
        EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
        KeepPicture(shown, std::string("MapScreens") + state.Name);
    }
}

// While an overlay is up the map screen disables its buttons: each darkens but stays opaque, so the white labels keep
// their contrast over whatever part of the map lies under the top bar.
TEST_P(MapScreensLayout, TheMapsDisabledButtonsStayOpaqueAndLegible)
{
    UseContentFolder(RUVADI_APP_CONTENT_DIR);
    ShowScreens();
    const std::vector<std::string> buttons = {"map_btn_inbox",  "map_btn_settings", "map_btn_switch_map",
                                              "map_btn_teamup", "map_btn_keys",     "map_btn_compass"};
    const auto drawn = [](const Engine::UiDump& dump, const std::string& name) -> std::optional<Engine::Color32>
    {
        for (const Engine::UiDumpEntry& entry : dump.Entries)
            if (entry.Kind == "image" && entry.Path.ends_with("/" + name))
                return entry.Color;
        return std::nullopt;
    };
    const Engine::UiDump enabled = CheckScreen().Dump;
    for (const std::string& name : buttons)
    {
        Engine::GameObject* node = Named(name);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<UI::Controls::BasicButtonUIControl>();
        ASSERT_NE(button, nullptr) << name;
        button->SetInteractable(false);
    }
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    for (const std::string& name : buttons)
    {
        const std::optional<Engine::Color32> before = drawn(enabled, name);
        const std::optional<Engine::Color32> after = drawn(shown.Dump, name);
        ASSERT_TRUE(before.has_value() && after.has_value()) << name;
        EXPECT_EQ(after->a, 255) << name;
        EXPECT_LT(after->r + after->g + after->b, before->r + before->g + before->b) << name << " does not darken";
    }
}

// The element ids of the controllers' tables that the documents show; each bound once.
TEST_P(MapScreensLayout, EachElementShownIsBoundOnceByItsControllerAndElementId)
{
    const std::vector<const char*> kRoomElements = {"fbr_rect_parent",  "fbr_img_health_fill", "fbr_img_base_icon",
                                                    "fbr_txt_poi_name", "fbr_txt_base_name",   "fbr_txt_health",
                                                    "fbr_list_rooms",   "fbr_btn_back"};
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
          "camera_avatar",
          "camera_enemy",
          "transition_animator",
          "list_reward_preview"}},
        {MapScreensView::kSpinnerController, {"rect_loading"}},
        {MapScreensView::kLandingController,
         {"poi_animator",
          "faction_base_root",
          "poi_image",
          "poi_friendly_faction_icon",
          "poi_enemy_faction_icon",
          "poi_friendly_screen",
          "poi_enemy_screen",
          "supply_drop_bar",
          "health_fill",
          "poi_name",
          "poi_faction_label",
          "poi_supply_cooldown_label",
          "health_text",
          "quest_giver_details_rect",
          "quest_giver_details_img",
          "quest_giver_details_txt",
          "back_button",
          "faction_attack",
          "faction_defend",
          "faction_store_btn",
          "faction_interact_btn",
          "quest_giver_details_btn"}},
        {MapScreensView::kSelectController,
         {"faction_select",
          "item_parent_rect",
          "contribution_parent_rect",
          "total_contribution_bar_fill",
          "contribute_faction_icon_1",
          "contribute_faction_icon_2",
          "total_contribution_text",
          "total_contribution_faction_level_text",
          "poi_time_left_label",
          "contribute_faction_text_1",
          "contribute_faction_text_2",
          "contribution_value_faction_1",
          "contribution_value_faction_2",
          "poi_contribute_to_faction",
          "contribute_max_amount",
          "contribute_current_selection",
          "item_select_button_text",
          "fbs_list_items",
          "contribution_end_timer",
          "contribute_slider",
          "contribute",
          "contribute_select_faction_1",
          "contribute_select_faction_2",
          "item_select_button"}},
        {MapScreensView::kAttackingRoomsController, kRoomElements},
        {MapScreensView::kDefendingRoomsController, kRoomElements},
        {Social::TeamUp::TeamUpScreenController::_controllerId,
         {"rect_join", "rect_scanner", "txt_team_up_not_found", "txt_team_up_info", "btn_create", "btn_join",
          "btn_leave", "btn_disband", "btn_scanner_close", "qr_img_team_up_id", "qr_scanner_img"}},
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

// The hub's level bar is the document's filled bar, driven by its element's fill: a quarter of the way to the next
// level fills a quarter of the bar's width in the bar's colour.
TEST_P(MapScreensLayout, TheHubsLevelBarFillsAsItsElementSays)
{
    UseContentFolder(RUVADI_APP_CONTENT_DIR);
    ShowScreens();
    Engine::GameObject* node = Named("hub_levelfill_img");
    ASSERT_NE(node, nullptr);
    auto* fill = node->GetComponent<UI::Controls::BasicImageUIControl>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetType(), Engine::Image::Type::Filled);
    const Engine::Color colour = fill->Color();
    const auto near = [&colour](Engine::Color32 pixel)
    {
        const auto channel = [](std::uint8_t shown, float wanted)
        {
            return std::abs(static_cast<float>(shown) - wanted * 255.0F) <= 3.0F;
        };
        return channel(pixel.r, colour.r) && channel(pixel.g, colour.g) && channel(pixel.b, colour.b);
    };
    // The widest run of the bar's colour on one row of the screen.
    const auto barWidth = [this, &near]
    {
        const auto shown = CheckScreen();
        int widest = 0;
        for (int y = 0; y < shown.Picture.Height(); ++y)
        {
            int row = 0;
            for (int x = 0; x < shown.Picture.Width(); ++x)
                row += near(shown.Picture.Pixel(x, y)) ? 1 : 0;
            widest = std::max(widest, row);
        }
        return widest;
    };
    fill->SetFillAmount(1.0F);
    const int whole = barWidth();
    ASSERT_GT(whole, 100);
    fill->SetFillAmount(0.25F);
    EXPECT_NEAR(barWidth(), whole / 4.0, 3.0);
}

TEST_P(MapScreensLayout, EachButtonIsAControlOnItsOwnPicture)
{
    ShowScreens();
    for (const char* name : {"map_btn_inbox", "map_btn_compass", "confirm_exit_modal", "hub_playerprofile_btn",
                             "hub_missions_btn", "btn_go", "btn_close", "btn_reward_preview", "faction_interact_btn",
                             "faction_attack", "back_button", "contribute", "contribute_select_faction_1",
                             "item_select_button", "fbr_btn_back", "btn_join", "btn_scanner_close"})
    {
        Engine::GameObject* node = Named(name);
        ASSERT_NE(node, nullptr) << name;
        const auto* button = node->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_NE(button->TargetGraphic(), nullptr) << name;
        EXPECT_EQ(&button->TargetGraphic()->Owner(), node) << name;
    }
}

// Every button of the map screen and of the hub taps: its document's audio handler takes the button its view bound
// there, before its first frame (a closed panel's when it first opens), and runs the tap once a click.
TEST_P(MapScreensLayout, EachMapAndHubButtonTapsThroughTheButtonItsViewBound)
{
    ShowScreens();
    for (const char* panel : {"rect_team_up", "exit_modal_rect"})
    {
        Engine::GameObject* node = Named(panel);
        ASSERT_NE(node, nullptr) << panel;
        node->SetActive(true);
    }
    Frame();
    for (const char* name :
         {"map_btn_inbox", "map_btn_settings", "map_btn_switch_map", "map_btn_teamup", "map_btn_keys",
          "map_btn_compass", "btn_teamup_close", "close_exit_modal", "confirm_exit_modal", "hub_playerprofile_btn",
          "hub_bag_btn", "hub_store_btn", "hub_allies_btn", "hub_missions_btn"})
    {
        Engine::GameObject* node = Named(name);
        ASSERT_NE(node, nullptr) << name;
        const auto* tap = node->GetComponent<Cinematics::Audio::UIButtonAudioActionHandler>();
        ASSERT_NE(tap, nullptr) << name;
        EXPECT_EQ(tap->ButtonOf(), node->GetComponent<Engine::Button>()) << name;
        ASSERT_EQ(tap->AudioActions().audioActions.size(), 1u) << name;
        EXPECT_EQ(tap->AudioActions().audioActions[0].ActionContext()->Name(), "Play_UI_Tap") << name;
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

// The landing screen's animator raises the notifications its controller waits for, and its bools choose the buttons:
// a friendly base shows defend, an enemy one attack; the store shows by "ShopAvailable".
TEST_P(MapScreensLayout, TheLandingScreensAnimatorNotifiesAndItsBoolsChooseTheButtons)
{
    ShowScreens();
    Engine::GameObject* landing = Named("FactionBaseLanding");
    ASSERT_NE(landing, nullptr);
    auto* animator = landing->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    Named("faction_base_root")->SetActive(true);
    const auto shown = [this](const char* name)
    {
        return Named(name)->ActiveSelf();
    };
    struct Case
    {
        bool Friendly;
        bool Shop;
    };
    for (const Case c : {Case{true, true}, Case{false, false}, Case{true, false}})
    {
        ASSERT_TRUE(animator->SetBool(MapScreensView::kFriendlyBool, c.Friendly));
        ASSERT_TRUE(animator->SetBool(MapScreensView::kShopAvailableBool, c.Shop));
        Frame();
        EXPECT_EQ(shown("faction_defend"), c.Friendly);
        EXPECT_EQ(shown("faction_attack"), !c.Friendly);
        EXPECT_EQ(shown("faction_store_btn"), c.Shop);
    }
    for (const std::string_view name :
         {MapScreensView::kLoadingBool, MapScreensView::kSuppliesAvailableBool, MapScreensView::kDisabledBool})
        EXPECT_TRUE(animator->SetBool(name, true)) << name;
    const auto in = [&](std::string_view name)
    {
        return animator->GetCurrentAnimatorStateInfo().ShortNameHash == Engine::Animator::StringToHash(name);
    };
    animator->SetTrigger(MapScreensView::kShowTrigger);
    Frame();
    EXPECT_TRUE(in("Opening"));
    animator->SetTrigger(MapScreensView::kHideTrigger);
    Frame();
    EXPECT_TRUE(in("Closing"));
}

// The construction panel lies over the landing screen: its own back button presses the landing screen's.
TEST_P(MapScreensLayout, TheConstructionPanelsBackPressesTheLandingScreensBack)
{
    ShowScreens();
    Engine::GameObject* back = Named("back_button");
    Engine::GameObject* siteBack = Named("site_back_button");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(siteBack, nullptr);
    Named("faction_base_root")->SetActive(true);
    Named("faction_select")->SetActive(true);
    Frame();
    int clicks = 0;
    back->GetComponent<Engine::Button>()->OnClick().AddListener([&clicks] { ++clicks; });
    siteBack->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(clicks, 1);
}

// The spinner's picture keeps its square in the panel that spans the screen, shows its own picture, and turns
// clockwise at the view's speed while the spinner shows; hidden, it stands still.
TEST_P(MapScreensLayout, TheSpinnersPictureTurnsWhileTheSpinnerShows)
{
    UseContentFolder(RUVADI_APP_CONTENT_DIR);
    std::string error;
    (void)Engine::LayoutContent::RegisterFolder(Runtime->Content(), RUVADI_APP_CONTENT_DIR, &error,
                                                Engine::ContentFolder::Keys::AlsoWithoutExtension);
    ASSERT_EQ(error, "") << "its picture comes from the content";
    ShowScreens();
    Engine::GameObject* rect = Named("LoadingSpinner/rect_loading");
    Engine::GameObject* picture = Named("LoadingSpinner/" + std::string(MapScreensView::kSpinnerPicture));
    ASSERT_TRUE(rect != nullptr && picture != nullptr);
    const auto z = [picture]
    {
        return picture->GetTransform().LocalRotation.EulerAngles().z;
    };
    Frame();
    const float still = z();
    Frame(0.5);
    EXPECT_FLOAT_EQ(z(), still) << "hidden, it does not turn";

    rect->SetActive(true);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    const Engine::UiDumpEntry* drawn = nullptr;
    for (const Engine::UiDumpEntry& entry : shown.Dump.Entries)
        if (entry.Path.ends_with("/" + std::string(MapScreensView::kSpinnerPicture)))
            drawn = &entry;
    ASSERT_NE(drawn, nullptr) << "the picture is drawn";
    EXPECT_FALSE(drawn->Missing);
    EXPECT_EQ(drawn->Rect.Width, drawn->Rect.Height) << "a square, turned about its centre";
    EXPECT_GT(drawn->Rect.Width, 100);
    EXPECT_LT(drawn->Rect.Width, shown.Screen.Width / 2) << "not stretched across the panel";

    const float before = z();
    Frame(0.5);
    EXPECT_NEAR(std::fmod(before - z() + 720.0f, 360.0f), MapScreensView::kSpinnerDegreesPerSecond * 0.5f, 0.05f)
        << "clockwise, at its speed";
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

// What lies over the map in drawing order: the map screen's widgets and the hub, the key panel, the quest tracker, then
// the map screen's modals over them, the overview, the quest giver's, heroic choice's and reality select's overlays,
// and the spinner on top.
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
    const std::vector<std::string> drawn = {"MapScreen",
                                            "UniversalHub",
                                            "KeyPanel",
                                            "QuestTracker",
                                            "rect_team_up",
                                            "exit_modal_rect",
                                            "VillainSpawnOverview",
                                            "FactionBaseLanding",
                                            "FactionSelect",
                                            "FactionBaseAttackingRooms",
                                            "FactionBaseDefendingRooms",
                                            "QuestGiver",
                                            "HeroicChoice",
                                            "AltRealitiesSelect",
                                            "IncidentOverview",
                                            "LoadingSpinner"};
    ASSERT_GE(order.size(), drawn.size());
    EXPECT_EQ(std::vector<std::string>(order.end() - static_cast<std::ptrdiff_t>(drawn.size()), order.end()), drawn);
}

INSTANTIATE_TEST_SUITE_P(Phone, MapHubPicture, testing::Values(Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
