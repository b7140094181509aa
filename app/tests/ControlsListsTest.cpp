// The lists sample: its screen drawn on both phone screens through the legibility check.

#include "app/ControlsListsController.h"
#include "app/ControlsListsScene.h"
#include "boot/SceneManager.h"
#include "engine/AssetTable.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutPaths.h"
#include "ui/framework/controls/UISceneRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::App
{
namespace
{

class ControlsListsScreen : public Engine::LayoutScreenTest
{
};

TEST_P(ControlsListsScreen, TheListsScreenHoldsItsNodesAndIsLegible)
{
    ControlsListsScene::Register(*Runtime);
    auto load = Runtime->Content().LoadSceneAsync(std::string(Boot::SceneManager::SCENE_PREFIX) +
                                                  std::string(ControlsListsScene::kScene));
    for (int i = 0; i < 10 && !load.IsDone(); ++i)
    {
        Frame();
    }
    ASSERT_EQ(load.Status(), Engine::AsyncOperationStatus::Succeeded);
    Engine::GameObject* root = Runtime->Find(std::string(ControlsListsScene::kScene) + "Root");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<UI::Framework::UISceneRoot>(), nullptr);
    Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, ControlsListsScene::kCanvas);
    ASSERT_NE(canvas, nullptr);
    for (const char* node :
         {ControlsListsScene::kRowsContent, ControlsListsScene::kCardsContent, ControlsListsScene::kNewsContent,
          ControlsListsScene::kGrid, ControlsListsScene::kRequirementsContent, ControlsListsScene::kDividers, "Spinner",
          "Cards/SnapTarget", "Stability/Fill"})
    {
        EXPECT_NE(Engine::LayoutPaths::FindObject(*canvas, node), nullptr) << node;
    }
    root->SetActive(true);
    Frame();
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsListsScreen, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
