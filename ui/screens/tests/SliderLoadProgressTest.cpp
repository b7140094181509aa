// The loading screen's bar on its real document: each phase's bar, header and sub-text, a download of nothing as a
// finished one, the ellipsis on the test's clock, the troubleshooting dots made once and gone with the screen, and
// the help button's FAQ.

#include "ui/screens/SliderLoadProgress.h"

#include "boot/BuiltInScenes.h"
#include "boot/SceneManager.h"
#include "core/EvtAssetDownloading.h"
#include "core/EvtSceneLoading.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/screens/TempSystemStatus.h"
#include "ui/screens/tests/LoadingTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

// Runs the loading bar in the real loading scene and checks what it shows against what it is fed.
// System counts and tracked downloads come from fakes held in singletons, scene loads and settings
// downloads arrive as events, and a frame then turns them into the bar value, the fill and the
// labels. The fixture installs the fakes before it loads the scene and binds the bar. Closing and
// reopening the screen resets its state, which the tests use to separate cases and to check that
// nothing is left behind.
constexpr std::int64_t kMb = SliderLoadProgress::kBytesPerMegabyte;

// Stands in for the dot the scene would supply. The function runs once per dot made, and the image
// it adds is where the tests read the status grey.
std::shared_ptr<const Engine::ObjectTemplate> DotTemplate()
{
    return std::make_shared<Engine::ObjectTemplate>("Dot",
                                                    [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        auto& dot = runtime.CreateObject("Dot");
                                                        dot.AddComponent<Engine::RectTransform>();
                                                        dot.AddComponent<Engine::Image>();
                                                        dot.AddComponent<TempSystemStatus>();
                                                        return dot;
                                                    });
}

// The swaps are members, so they are in place before SetUp builds anything that might read the
// singletons. Each fake is declared before its swap; members are destroyed in reverse, so the swap
// ends while its fake still exists.
class LoadingBar : public Engine::LayoutScreenTest
{
protected:
    void SetUp() override
    {
        // Must come first, as the runtime used below belongs to the base fixture.
        LayoutScreenTest::SetUp();
        // The scene as the scene manager shows it: its own canvas, not under the screens' one.
        Boot::BuiltInScenes::Register(*Runtime);
        (void)Runtime->LoadScene(Boot::SceneManager::LOADING_SCREEN_NAME);
        Engine::GameObject* root = Runtime->Find(std::string(Boot::SceneManager::LOADING_SCREEN_NAME) + "Root");
        ASSERT_NE(root, nullptr);
        root->SetActive(true);
        Screen = Engine::LayoutPaths::FindObject(*root, "LoadingScreenCanvas");
        ASSERT_NE(Screen, nullptr);
        // The component is added in code and then bound, because Bind hands it the screen to
        // search and the template for its dots. A test must not use the bar before both have
        // happened.
        Bar = &Screen->AddComponent<SliderLoadProgress>();
        Bar->Bind(*Screen, DotTemplate());
        // Keeps each reported sub-text with its bar value, so a test can count the reports as well
        // as read them.
        Bar->SetSubTextListener([this](float bar, const std::string& text) { Lines.emplace_back(bar, text); });
    }
    // A wrong path gives a marker text, so the comparison fails with a readable message instead of
    // following a null pointer.
    [[nodiscard]] std::string TextAt(const char* path) const
    {
        const auto* text = Engine::LayoutPaths::Find<Engine::Text>(*Screen, path);
        return text != nullptr ? text->GetText() : "(missing)";
    }
    // The fill is drawn by moving its right anchor, so this number should equal the bar's value:
    // 0.8 means the fill covers 80% of the width.
    [[nodiscard]] float FillAnchor() const
    {
        return Engine::RectTransform::Of(*Engine::LayoutPaths::FindObject(*Screen, SliderLoadProgress::kBarFillPath))
            ->AnchorMax()
            .x;
    }
    // The screen closed and opened again.
    void Reopen()
    {
        // Both steps are needed, since activating a screen that is already active would change
        // nothing.
        Screen->SetActive(false);
        Screen->SetActive(true);
    }

    Testing::StatusSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    Testing::FixedDownloads Downloads;
    Core::Singleton<Boot::Content::IDownloadTracker>::Restore DownloadsSwap =
        Core::Singleton<Boot::Content::IDownloadTracker>::Temp(Downloads);
    Testing::FixedPlayer Player;
    Core::Singleton<State::IPlayerManager>::Restore PlayerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
    Testing::RecordingDesk Desk;
    Core::Singleton<Boot::Login::IHelpshiftManager>::Restore DeskSwap =
        Core::Singleton<Boot::Login::IHelpshiftManager>::Temp(Desk);
    Engine::GameObject* Screen = nullptr;
    SliderLoadProgress* Bar = nullptr;
    std::vector<std::pair<float, std::string>> Lines;
};

// One row of the phase table: the first fields are fed in, the last three are expected on screen.
// An empty Tracked or Scenes means that there is no such download or scene in that case.
struct PhaseCase
{
    const char* Name;
    int Up;
    int Count;
    Boot::Content::DownloadStatus Tracked;
    std::vector<std::pair<std::string, float>> Scenes;
    float Bar;
    const char* SubText;
    const char* Header;
};

// The phases follow one another: systems first, then the tracked download, then the scenes. Rows
// for a later phase therefore have all 10 of 10 systems up.
TEST_P(LoadingBar, EachPhaseShowsItsBarHeaderAndSubText)
{
    // Edge rows to keep: 0 of 0 systems must read 0% and not divide by zero, and with no scene
    // reported the last phase reads 100%. Two scenes at 0.9 and 0.4 show 0.4, not their average of
    // 0.65.
    const std::vector<PhaseCase> cases = {
        {"no systems yet", 0, 0, {}, {}, 0.0F, "Starting Game Systems (0%)", "Loading"},
        {"8 of 10 systems up", 8, 10, {}, {}, 0.8F, "Starting Game Systems (80%)", "Loading"},
        // Counted in whole numbers: the float 0.7 times 100 would truncate to 69.
        {"7 of 10 systems up", 7, 10, {}, {}, 0.7F, "Starting Game Systems (70%)", "Loading"},
        {"3 of 10 MB downloaded", 10, 10, {3 * kMb, 10 * kMb}, {}, 0.3F, "Content (3/10MB)", "Downloading"},
        {"a finished download moves on", 10, 10, {10 * kMb, 10 * kMb}, {}, 1.0F, "Generating Scene (100%)", "Loading"},
        {"two scenes at 0.9 and 0.4",
         10,
         10,
         {},
         {{"Map", 0.9F}, {"Env", 0.4F}},
         0.4F,
         "Generating Scene (40%)",
         "Loading"},
        {"a scene at 0.29", 10, 10, {}, {{"Map", 0.29F}}, 0.29F, "Generating Scene (29%)", "Loading"},
    };
    for (const auto& c : cases)
    {
        Reopen(); // forgets the scenes of the case before
        Systems.Set(c.Up, c.Count);
        Downloads.Status = c.Tracked;
        for (const auto& [scene, percent] : c.Scenes)
            Core::StaticCh<Core::EvtSceneLoading>::Send({.SceneName = scene, .DownloadPercentage = percent});
        // The inputs are all set before this frame, which brings them to the screen together.
        Frame();
        EXPECT_FLOAT_EQ(Bar->BarValue(), c.Bar) << c.Name;
        // Compares the drawn fill as well as the stored value, so a bar that is computed but not
        // moved fails.
        EXPECT_FLOAT_EQ(FillAnchor(), c.Bar) << c.Name;
        EXPECT_EQ(TextAt("Content/Message"), c.SubText) << c.Name;
        EXPECT_EQ(TextAt("Content/Header"), c.Header) << c.Name;
    }
}

TEST_P(LoadingBar, ASettingsDownloadOverridesEveryPhaseUntilItCompletes)
{
    // Systems at 8 of 10 would show 80%, so the 50% expected below can only come from the settings
    // download.
    Systems.Set(8, 10);
    Core::StaticCh<Core::EvtAssetDownloading>::Send({.AssetsDownloaded = 5 * kMb, .TotalAssetsToDownload = 10 * kMb});
    Frame();
    EXPECT_FLOAT_EQ(Bar->BarValue(), 0.5F);
    EXPECT_EQ(TextAt("Content/Message"), "Content (5/10MB)");
    EXPECT_EQ(TextAt("Content/Header"), "Downloading");

    // Downloaded equals total, which ends the override: the bar goes back to the phase it would
    // have shown, still 8 of 10 systems.
    Core::StaticCh<Core::EvtAssetDownloading>::Send({.AssetsDownloaded = 10 * kMb, .TotalAssetsToDownload = 10 * kMb});
    Frame();
    EXPECT_EQ(TextAt("Content/Message"), "Starting Game Systems (80%)");
}

TEST_P(LoadingBar, ADownloadOfNothingIsFinishedRatherThanNotANumber)
{
    Systems.Set(8, 10);
    // Zero of zero would be not a number if divided. It has to count as complete, so the systems
    // phase shows through.
    Core::StaticCh<Core::EvtAssetDownloading>::Send({.AssetsDownloaded = 0, .TotalAssetsToDownload = 0});
    Frame();
    EXPECT_TRUE(std::isfinite(Bar->BarValue()));
    EXPECT_EQ(TextAt("Content/Message"), "Starting Game Systems (80%)");
    // Figures that make no sense (more than the total, below zero) give a bar within 0..1.
    Core::StaticCh<Core::EvtAssetDownloading>::Send({.AssetsDownloaded = -5, .TotalAssetsToDownload = 10 * kMb});
    Frame();
    EXPECT_EQ(Bar->BarValue(), 0.0F);
    EXPECT_EQ(TextAt("Content/Message"), "Content (0/10MB)");
}

TEST_P(LoadingBar, TheSubTextIsReportedOncePerChange)
{
    Systems.Set(8, 10);
    Frame();
    // The second frame has the same 80% as the first and must add no report: three frames, two
    // lines.
    Frame();
    Systems.Set(9, 10);
    Frame();
    ASSERT_EQ(Lines.size(), 2U);
    EXPECT_EQ(Lines[0].second, "Starting Game Systems (80%)");
    EXPECT_FLOAT_EQ(Lines[0].first, 0.8F);
    EXPECT_EQ(Lines[1].second, "Starting Game Systems (90%)");
}

TEST_P(LoadingBar, TheEllipsisCountsOneTwoThreeNoneEveryFourTenthsOfASecond)
{
    // The screen opened now, on the test's clock; frames of 20 ms, so a step lands within a frame of 0.4 s.
    Reopen();
    // Holds the frame number with the new text at each change, so both the order and the spacing
    // can be checked.
    std::vector<std::pair<int, std::string>> changes;
    std::string last = TextAt("Content/Ellipsis");
    // 100 frames of 0.02 s make 2 s, room for about five steps of 0.4 s; the four that form one
    // full cycle are required below.
    for (int frame = 1; frame <= 100; ++frame)
    {
        Frame(0.02);
        const auto now = TextAt("Content/Ellipsis");
        if (now != last)
            changes.emplace_back(frame, now);
        last = now;
    }
    ASSERT_GE(changes.size(), 4U) << testing::PrintToString(changes);
    EXPECT_EQ(changes[0].second, ".");
    EXPECT_EQ(changes[1].second, "..");
    EXPECT_EQ(changes[2].second, "...");
    EXPECT_EQ(changes[3].second, "");
    // 0.4 s is 20 frames of 0.02 s. One more is allowed because the summed frame times may fall
    // just short of the limit on the 20th.
    EXPECT_GE(changes[0].first, 20);
    EXPECT_LE(changes[0].first, 21);
    // Checks each gap between changes too, so a late first step cannot hide a wrong interval later
    // on.
    for (std::size_t i = 1; i < changes.size(); ++i)
    {
        EXPECT_GE(changes[i].first - changes[i - 1].first, 20) << testing::PrintToString(changes);
        EXPECT_LE(changes[i].first - changes[i - 1].first, 21) << testing::PrintToString(changes);
    }
}

TEST_P(LoadingBar, TheTroubleshootingPanelMakesItsDotsOnceAndLosesThemWithTheScreen)
{
    Systems.Statuses = {{.Status = Core::SystemStatus::Up, .SystemName = "a"},
                        {.Status = Core::SystemStatus::Startup, .SystemName = "b"},
                        {.Status = Core::SystemStatus::Down, .SystemName = "c"}};
    Bar->ToggleTroubleShooting(true);
    // Showing a panel that is already shown must not make the dots again: three systems give three
    // dots, not six.
    Bar->ToggleTroubleShooting(true);
    const auto dots = Bar->SystemStatuses();
    ASSERT_EQ(dots.size(), 3U);
    std::vector<std::string> names;
    std::vector<float> greys;
    for (auto* dot : dots)
    {
        names.push_back(dot->Owner().Name());
        greys.push_back(dot->Owner().GetComponent<Engine::Image>()->Color().r);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"dot-0", "dot-1", "dot-2"}));
    // Up, starting and down give 1.0, 0.5 and 0.2, in the order of the status list; the red
    // channel is enough to tell the greys apart.
    EXPECT_EQ(greys, (std::vector<float>{1.0F, 0.5F, 0.2F}));
    EXPECT_TRUE(Engine::LayoutPaths::FindObject(*Screen, "Troubleshooting")->ActiveSelf());
    EXPECT_EQ(TextAt("Troubleshooting/Status"),
              "Player_ID: player-42\n\nPlease send a screenshot of this to our developer team if you are having "
              "trouble logging in.");

    // While shown, each frame recolours the dots.
    Systems.Statuses[1].Status = Core::SystemStatus::Up;
    // No second toggle here: the frame alone must take the new status of "b" and turn its grey
    // from 0.5 to 1.0.
    Frame();
    EXPECT_EQ(dots[1]->Owner().GetComponent<Engine::Image>()->Color().r, 1.0F);

    // The pointers in dots must not be used after this line, because reopening removes the objects
    // they point to.
    Reopen();
    Frame();
    EXPECT_TRUE(Bar->SystemStatuses().empty());
    EXPECT_FALSE(Bar->TroubleShootingShown());
    EXPECT_FALSE(Engine::LayoutPaths::FindObject(*Screen, "Troubleshooting")->ActiveSelf());
    // Looks at the scene itself, since an empty list in the component would not show that the dot
    // objects are gone.
    EXPECT_EQ(Engine::LayoutPaths::FindObject(*Screen, "Troubleshooting/Dots")->GetTransform().Children().size(), 0U);
}

TEST_P(LoadingBar, TheButtonsOpenTheFaqAndToggleThePanel)
{
    Engine::LayoutPaths::Find<Engine::Button>(*Screen, SliderLoadProgress::kHelpButtonPath)->Press();
    // The desk only records the request, so the test can name the FAQ section without opening
    // anything.
    EXPECT_EQ(Desk.Faqs, (std::vector<std::string>{"Logged-in_Main-Menu"}));
    auto* toggle = Engine::LayoutPaths::Find<Engine::Button>(*Screen, SliderLoadProgress::kTroubleshootingButtonPath);
    // The same button opens and closes the panel, so it is pressed twice and the state checked
    // after each press.
    toggle->Press();
    EXPECT_TRUE(Bar->TroubleShootingShown());
    toggle->Press();
    EXPECT_FALSE(Bar->TroubleShootingShown());
}

TEST_P(LoadingBar, TheScreenIsLegibleWithItsLongestTextsAndThePanelOpen)
{
    Systems.Set(0, 24);
    Bar->ToggleTroubleShooting(true);
    // Four digits on both sides give a long sub-text, and the settings download overrides the
    // systems phase that 0 of 24 would show.
    Core::StaticCh<Core::EvtAssetDownloading>::Send(
        {.AssetsDownloaded = 1234 * kMb, .TotalAssetsToDownload = 4321 * kMb});
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "LoadingScreen");
    // Read after the check, this confirms that the long line really was on the screen.
    EXPECT_EQ(TextAt("Content/Message"), "Content (1234/4321MB)");
}

// Runs each test above once per phone size, with the size in the test's name, so a failure tells
// which phone it happened on.
INSTANTIATE_TEST_SUITE_P(Phones, LoadingBar, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::UI::Screens
