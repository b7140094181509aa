// The loading scene as the app builds it: its document carries the progress bar, and each new sub-text is one road
// line with the bar to three decimals.

#include "standin/LoadingScreenBar.h"

#include "boot/BuiltInScenes.h"
#include "boot/SceneManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutPaths.h"
#include "ui/screens/SliderLoadProgress.h"
#include "ui/screens/tests/LoadingTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::App
{
namespace
{

// Puts test doubles in place of two singletons for each test. Members are destroyed in reverse
// order, so each Restore gives the old singleton back before the double it pointed to is gone;
// keep each double declared above its swap.
class LoadingScreenBarRoad : public Engine::LayoutScreenTest
{
protected:
    UI::Screens::Testing::StatusSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    UI::Screens::Testing::FixedDownloads Downloads; // no download under way
    Core::Singleton<Boot::Content::IDownloadTracker>::Restore DownloadsSwap =
        Core::Singleton<Boot::Content::IDownloadTracker>::Temp(Downloads);
};

TEST_P(LoadingScreenBarRoad, TheLoadedSceneCarriesTheBarAndEachNewSubTextIsOneRoadLine)
{
    // Both registrations come before LoadScene, so the built-in scenes and the bar are known when
    // the scene is built.
    Boot::BuiltInScenes::Register(*Runtime);
    LoadingScreenBar::Register(*Runtime);
    (void)Runtime->LoadScene(Boot::SceneManager::LOADING_SCREEN_NAME);
    Engine::GameObject* root = Runtime->Find(std::string(Boot::SceneManager::LOADING_SCREEN_NAME) + "Root");
    ASSERT_NE(root, nullptr);
    root->SetActive(true);
    auto* screen = Engine::LayoutPaths::FindObject(*root, LoadingScreenBar::kDocumentRoot);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->GetComponent<UI::Screens::SliderLoadProgress>(), nullptr);

    // 8 of 10 systems gives the bar 0.800 and the text 80%.
    Systems.Set(8, 10);
    Frame();
    Frame();
    // Two frames ran with the same progress, yet one line is expected: an unchanged sub-text is
    // not logged again.
    EXPECT_EQ(LinesContaining("loading: 0.800 \"Starting Game Systems (80%)\""), 1) << testing::PrintToString(Console);
    // 10 of 10 changes the sub-text as well as the bar, so one further frame brings the second
    // line.
    Systems.Set(10, 10);
    Frame();
    EXPECT_EQ(LinesContaining("loading: 1.000 \"Generating Scene (100%)\""), 1) << testing::PrintToString(Console);
}

INSTANTIATE_TEST_SUITE_P(Phones, LoadingScreenBarRoad, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
