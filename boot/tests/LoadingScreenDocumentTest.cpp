/*
 * Loads the built-in loading scene at several phone screen sizes and checks both outcomes: with
 * its layout document the message is found and the screen passes its check, and with a broken
 * document the scene stays empty and logs one error. Both tests go through LoadScene, so anything
 * that changes where content comes from has to be done before that call.
 */
#include "boot/BuiltInScenes.h"
#include "boot/SceneManager.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Ruvadi::Boot
{
namespace
{

class LoadingScreenDocument : public Engine::LayoutScreenTest
{
protected:
    // The scene loaded with its content, its root shown as the scene manager shows it.
    Engine::GameObject* LoadScene()
    {
        // Registration comes first because the runtime is then asked for the scene by name.
        BuiltInScenes::Register(*Runtime);
        Engine::Scene& scene = Runtime->LoadScene(SceneManager::LOADING_SCREEN_NAME);
        Engine::GameObject* root = Runtime->Find(std::string(SceneManager::LOADING_SCREEN_NAME) + "Root");
        // Null is handed back for the caller to assert on, since googletest's ASSERT macros cannot
        // be used in a function that returns a value.
        if (root == nullptr)
            return nullptr;
        EXPECT_EQ(root->GetScene(), &scene);
        root->SetActive(true);
        return root;
    }
};

TEST_P(LoadingScreenDocument, TheSceneShowsItsDocumentInItsOwnSceneLegibly)
{
    Engine::GameObject* root = LoadScene();
    ASSERT_NE(root, nullptr);
    const auto* message = Engine::LayoutPaths::Find<Engine::Text>(*root, "LoadingScreenCanvas/Content/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Owner().GetScene(), root->GetScene());
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    EXPECT_GE(shown.Dump.Entries.size(), 4u) << shown.Describe();
}

TEST_P(LoadingScreenDocument, ADamagedDocumentLeavesTheSceneEmptyWithOneErrorNamingIt)
{
    Engine::Testing::ScratchFolder folder("loading-screen-");
    std::filesystem::create_directories(folder.Path() / "ui" / "scenes");
    // The JSON ends inside the open "children" array, so it cannot be parsed.
    Engine::Testing::WriteFile(folder.Path() / "ui" / "scenes" / "LoadingScreen.layout.json",
                               R"({"name": "L", "children": [)");
    UseContentFolder(folder.Path());
    Engine::GameObject* root = LoadScene();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->GetTransform().Children().empty());
    EXPECT_EQ(LinesContaining("layout ui/scenes/LoadingScreen.layout: "), 1) << testing::PrintToString(Console);
    EXPECT_EQ(LinesContaining("the scene is left without it"), 1);
    // One frame is run on the empty scene, so the test also covers a frame after the failed load.
    Frame();
}

INSTANTIATE_TEST_SUITE_P(Phones, LoadingScreenDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Boot
