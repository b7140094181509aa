// The stand-in scenes of the game's screens, each loaded as the scene manager loads it and drawn on both phone
// screens through the legibility check, and the popup templates the UI manager instantiates at its start-up.

#include "standin/StandInScenes.h"

#include "activities/incident/ui/IncidentCharacterSubController.h"
#include "boot/BuiltInScenes.h"
#include "boot/SceneManager.h"
#include "boot/content/IdAssetPair.h"
#include "core/Singleton.h"
#include "economy/store/StoreManager.h"
#include "engine/AssetTable.h"
#include "engine/ManualClock.h"
#include "engine/Sprite.h"
#include "engine/TextureAsset.h"
#include "engine/render/Screenshot.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "standin/CombatVisualsView.h"
#include "standin/TrainingView.h"
#include "standin/UiSampleScene.h"
#include "state/tests/StateTestFakes.h"
#include "ui/framework/controls/ButtonGroup.h"
#include "ui/framework/controls/UISceneRoot.h"
#include "ui/screens/templates/RewardOverviewView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class StandInScenesTest : public Engine::LayoutScreenTest
{
protected:
    // The scene loaded by its addressable id on a fresh runtime, its root shown as the scene manager shows it.
    Engine::GameObject* LoadScene(const StandInScenes::SceneRow& row)
    {
        StandInScenes::Register(*Runtime);
        auto load =
            Runtime->Content().LoadSceneAsync(std::string(Boot::SceneManager::SCENE_PREFIX) + std::string(row.Name));
        for (int i = 0; i < 10 && !load.IsDone(); ++i)
            Frame();
        EXPECT_EQ(load.Status(), Engine::AsyncOperationStatus::Succeeded);
        Engine::GameObject* root = Runtime->Find(std::string(row.Name) + "Root");
        if (root == nullptr || load.Result() == nullptr)
            return nullptr;
        EXPECT_EQ(root->GetScene(), load.Result());
        EXPECT_FALSE(root->ActiveSelf()); // authored inactive: the scene root activates it
        root->SetActive(true);
        return root;
    }
};

TEST_P(StandInScenesTest, EveryPictureNamedByKeyAndEachSkillsIconLoadAsSprites)
{
    StandInScenes::Register(*Runtime);
    std::vector<std::string> keys(StandInScenes::kSprites.begin(), StandInScenes::kSprites.end());
    // The incident overview names the icon of its skill, whichever skill an incident asks for.
    for (int value = 1; value <= static_cast<int>(Protos::Common::CharacterSkillType::CST_TECH); ++value)
        keys.push_back(Activities::Incident::IncidentCharacterSubController::SkillIconPath(
            static_cast<Protos::Common::CharacterSkillType>(value)));
    for (const std::string& key : keys)
    {
        auto load = Runtime->Content().LoadAsync<Engine::Sprite>(key);
        for (int i = 0; i < 5 && !load.IsDone(); ++i)
            Frame();
        EXPECT_EQ(load.Status(), Engine::AsyncOperationStatus::Succeeded) << key;
        load.Release();
    }
}

// The store screens' tiles show their pictures through the store's artwork map: each picture id of the catalogue
// maps to a picture of the content that loads as a texture (an empty map leaves every tile on its placeholder).
TEST_P(StandInScenesTest, TheStoresArtworkMapNamesATextureForEachStorePicture)
{
    StandInScenes::Register(*Runtime);
    auto map = Runtime->Content().LoadAsync<Boot::Content::IdAssetPair>(Economy::Store::StoreManager::kIdMapAddress);
    for (int i = 0; i < 5 && !map.IsDone(); ++i)
        Frame();
    ASSERT_EQ(map.Status(), Engine::AsyncOperationStatus::Succeeded);
    std::vector<std::string> ids;
    for (const auto& pair : map.Result()->IdToAssets())
    {
        ids.push_back(pair.Id);
        auto picture = Runtime->Content().LoadAsync<Engine::TextureAsset>(pair.Asset.RuntimeKey());
        for (int i = 0; i < 5 && !picture.IsDone(); ++i)
            Frame();
        ASSERT_EQ(picture.Status(), Engine::AsyncOperationStatus::Succeeded) << pair.Id;
        EXPECT_GT(picture.Result()->Texture().Width(), 0) << pair.Id;
        picture.Release();
    }
    EXPECT_EQ(ids,
              std::vector<std::string>(StandInScenes::kStorePictures.begin(), StandInScenes::kStorePictures.end()));
    map.Release();
}

TEST_P(StandInScenesTest, EachSceneShowsItsNameOverItsOwnColourLegibly)
{
    std::vector<Engine::Color> backdrops;
    for (const auto& row : StandInScenes::kScenes)
    {
        // The character info scene is the screen itself, not a stand-in: its own test draws and checks it.
        if (row.Name == Avatar::UI::CharacterInfoView::kSceneName || row.Name == CombatCharacterSelectView::kSceneName)
            continue;
        // Nor are the combat screen and the rift rescue's (CombatVisualsViewTest and RiftRescueHudDocumentTest check
        // them), nor the training screen (below).
        if (row.Name == CombatVisualsView::kSceneName ||
            row.Name == Activities::RiftRescue::UI::RiftRescueView::kSceneName || row.Name == TrainingView::kSceneName)
            continue;
        // Nor the missions screen, whose road's documented runs draw and check it with its rows.
        if (row.Name == MissionsView::kSceneName)
            continue;
        // Nor the player profile, whose document test draws and checks each of its states.
        if (row.Name == Social::Profile::PlayerProfileView::kScene)
            continue;
        // Nor the friends screens, whose road's documented runs draw and check them with their rows and codes.
        if (row.Name == Social::Friends::FriendsScreensView::kListScene ||
            row.Name == Social::Friends::FriendsScreensView::kAddScene)
            continue;
        SCOPED_TRACE(std::string(row.Name));
        UseContentFolder(RUVADI_APP_CONTENT_DIR);
        Engine::GameObject* root = LoadScene(row);
        ASSERT_NE(root, nullptr);
        const std::string canvas = std::string(row.Name) + "Canvas";
        const auto* title = Engine::LayoutPaths::Find<Engine::Text>(*root, canvas + "/Content/Title");
        const auto* backdrop = Engine::LayoutPaths::Find<Engine::Image>(*root, canvas + "/Backdrop");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(title->GetText(), row.Name);
        EXPECT_EQ(title->Owner().GetScene(), root->GetScene());
        for (const auto& other : backdrops)
            EXPECT_NE(backdrop->Color(), other) << "two scenes of one colour";
        backdrops.push_back(backdrop->Color());

        const auto shown = CheckScreen();
        EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
        EXPECT_GE(shown.Dump.Entries.size(), 3u) << shown.Describe();
        // More than one flat colour: the picture check takes a nearly flat screen for one not drawn. The store
        // before its first population is only its backdrop, header and tabs (its road draws it populated).
        if (row.Name != "Store")
            EXPECT_LE(Engine::Legibility::MostCommonColour(shown.Picture.Pixels()).Share,
                      Engine::Legibility::kMaxFlatShare);
        KeepPicture(shown, row.Name);
    }
}

// The character-select screen as its scene builds it, before a selection fills it: its panels in place and legible.
TEST_P(StandInScenesTest, TheCharacterSelectScreenBuildsItsPanelsLegibly)
{
    UseContentFolder(RUVADI_APP_CONTENT_DIR);
    const auto row = std::find_if(StandInScenes::kScenes.begin(), StandInScenes::kScenes.end(),
                                  [](const auto& r) { return r.Name == CombatCharacterSelectView::kSceneName; });
    ASSERT_NE(row, StandInScenes::kScenes.end());
    Engine::GameObject* root = LoadScene(*row);
    ASSERT_NE(root, nullptr);
    const std::string content = "CombatCharacterSelectCanvas/Content/";
    for (const char* node : {"StartCombatPanel/start_combat_rect/start_combat", "LoadoutOverview/ally1",
                             "AvatarPanel/btn_current_animkit", "rect_parent_popup/Panel/animkit_selection"})
        EXPECT_NE(Engine::LayoutPaths::FindObject(*root, content + node, nullptr), nullptr) << node;
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    // Go spans the cost line above it, within the screen's margins: centred on the screen, not pushed to the right.
    const auto go =
        std::find_if(shown.Dump.Entries.begin(), shown.Dump.Entries.end(),
                     [](const auto& entry) { return entry.Path.ends_with("start_combat_rect/start_combat"); });
    ASSERT_NE(go, shown.Dump.Entries.end()) << shown.Describe();
    EXPECT_NEAR(go->Rect.X + go->Rect.Width / 2, GetParam().Width / 2, 2) << shown.Describe();
    EXPECT_GE(go->Rect.Width, GetParam().Width / 2) << shown.Describe();
}

// The training screen as its scene builds it, before the training road fills it: its node button, two tier panels
// and card in place and legible.
TEST_P(StandInScenesTest, TheTrainingScreenBuildsItsPanelsLegibly)
{
    UseContentFolder(RUVADI_APP_CONTENT_DIR);
    const auto row = std::find_if(StandInScenes::kScenes.begin(), StandInScenes::kScenes.end(),
                                  [](const auto& r) { return r.Name == TrainingView::kSceneName; });
    ASSERT_NE(row, StandInScenes::kScenes.end());
    Console.clear();
    Engine::GameObject* root = LoadScene(*row);
    ASSERT_NE(root, nullptr);
    const std::string content = "TrainingCanvas/Content/";
    for (const char* node :
         {"nodes/node_0", "tier_0/node_tier_button/node_title_text",
          "tier_1/node_complete_btn_rect/node_complete_button", "card_0/avatar_item_icon",
          // the rank row beside the node button and its progress meter
          "nodes/rank_0/rank_top/node_equipable_btn/node_equipable_craft_btn/node_equipable_icon",
          "nodes/rank_0/rank_top/node_costume_btn/node_costume_craft_btn/node_costume_badge_rect",
          "nodes/rank_0/rank_top/rank_texts/node_complete_rect/node_complete_flavor_text",
          "nodes/rank_0/meter/meter_2/progress_meter_cell", "nodes/rank_0/meter/meter_2/progress_meter_divider",
          // each tier's cost section holds the store's cost view, its two item rows
          "tier_0/node_cost_rect/cost_view/store_slot_cost_parent_1/store_slot_cost_icon_1",
          "tier_1/node_cost_rect/cost_view/store_slot_cost_parent_2/Texts/store_slot_cost_name_text_2"})
        EXPECT_NE(Engine::LayoutPaths::FindObject(*root, content + node, nullptr), nullptr) << node;
    for (const auto& line : Console) // every node the view binds is in the documents
    {
        EXPECT_EQ(line.find(TrainingView::kDocument), std::string::npos) << line;
        EXPECT_EQ(line.find("ui/store/CostView.layout"), std::string::npos) << line;
        EXPECT_EQ(line.find("training screen:"), std::string::npos) << line;
    }
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

TEST_P(StandInScenesTest, AMissingDocumentLeavesItsSceneEmptyWithOneErrorNamingIt)
{
    Engine::Testing::ScratchFolder folder("stand-in-scenes-");
    std::filesystem::create_directories(folder.Path() / "ui" / "scenes");
    Engine::Testing::WriteFile(folder.Path() / "ui" / "scenes" / "Store.layout.json", R"({"name": "S", "children": [)");
    for (const auto& row : StandInScenes::kScenes)
    {
        SCOPED_TRACE(std::string(row.Name));
        UseContentFolder(folder.Path());
        Console.clear();
        Engine::GameObject* root = LoadScene(row);
        ASSERT_NE(root, nullptr);
        // Only what the game's libraries add stays: the map scene's environment of the reality's looks and its audio
        // object at the player's avatar.
        std::vector<std::string> children;
        for (const Engine::Transform* child : root->GetTransform().Children())
            children.push_back(child->Owner().Name());
        const std::vector<std::string> expected =
            row.Name == "Map" ? std::vector<std::string>{"Env_Sky_Halfdome", "Reflection Probe", "ShadowPlane", "Env",
                                                         "Audio_MapPlayerAvatar"}
                              : std::vector<std::string>{};
        EXPECT_EQ(children, expected);
        EXPECT_EQ(LinesContaining(std::string("layout ") + std::string(row.Document)), 1)
            << testing::PrintToString(Console);
        EXPECT_EQ(LinesContaining("the scene is left without it"), 1);
        Frame();
    }
}

TEST_P(StandInScenesTest, TheMapSceneHoldsWhatTheMapAddsToItUnderItsOneRoot)
{
    int built = 0;
    Boot::BuiltInScenes::AddContent(*Runtime, "Map",
                                    [&built](Engine::Runtime& runtime, Engine::Scene& scene, Engine::GameObject& root)
                                    {
                                        ++built;
                                        auto& object = runtime.CreateObject("MapSceneObject", &scene);
                                        object.GetTransform().SetParent(&root.GetTransform());
                                    });
    Engine::GameObject* root = LoadScene(StandInScenes::kScenes[0]);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(built, 1);
    Engine::GameObject* added = Runtime->Find("MapSceneObject");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetTransform().Parent(), &root->GetTransform());
    int mapRoots = 0;
    for (const Engine::GameObject* object : Runtime->AllObjects())
        mapRoots += object->Name() == "MapRoot" ? 1 : 0;
    EXPECT_EQ(mapRoots, 1);
}

TEST_P(StandInScenesTest, TheUiSampleSceneHoldsItsGroupsAndPortraitAndIsLegible)
{
    UseContentFolder(RUVADI_APP_CONTENT_DIR);
    StandInScenes::Register(*Runtime);
    // The portrait asks the signed-in player, who has no id here: no download.
    State::Testing::FixedLevelPlayer player;
    const auto playerSlot = Core::Singleton<State::IPlayerManager>::Temp(player);
    auto load = Runtime->Content().LoadSceneAsync(std::string(Boot::SceneManager::SCENE_PREFIX) +
                                                  std::string(UiSampleScene::kScene));
    for (int i = 0; i < 10 && !load.IsDone(); ++i)
        Frame();
    ASSERT_EQ(load.Status(), Engine::AsyncOperationStatus::Succeeded);
    Engine::GameObject* root = Runtime->Find(std::string(UiSampleScene::kScene) + "Root");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<UI::Framework::UISceneRoot>(), nullptr);
    root->SetActive(true);

    const auto* tabs = Engine::LayoutPaths::Find<UI::Framework::ButtonGroup>(*root, "UISampleCanvas/grp_tabs");
    const auto* locked = Engine::LayoutPaths::Find<UI::Framework::ButtonGroup>(*root, "UISampleCanvas/grp_locked");
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(tabs->Id(), "UISample_Controller.grp_tabs");
    EXPECT_EQ(locked->Id(), "UISample_Controller.grp_locked");
    EXPECT_NE(Engine::LayoutPaths::Find<Engine::Image>(*root, "UISampleCanvas/Portrait"), nullptr);

    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, UiSampleScene::kScene);
}

INSTANTIATE_TEST_SUITE_P(Phones, StandInScenesTest, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

TEST(StandInPopups, TheRewardTemplateInstantiatesAsAnActiveCanvasNamedAfterItsId)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    StandInScenes::Register(runtime);
    const std::string_view id = UI::Screens::RewardOverviewView::kTemplate;
    auto made = runtime.Content().InstantiateAsync(id, nullptr, false);
    for (int i = 0; i < 10 && !made.IsDone(); ++i)
    {
        clock->Advance(1.0 / 30);
        runtime.Tick();
    }
    ASSERT_EQ(made.Status(), Engine::AsyncOperationStatus::Succeeded);
    const Engine::GameObject* popup = made.Result();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Name(), id);
    // The document inside authors everything inactive; the canvas itself stays on for the UI manager to keep.
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_NE(popup->GetComponent<Engine::Canvas>(), nullptr);
}

} // namespace
} // namespace Ruvadi::App
