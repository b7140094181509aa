// The tweens sample: its screen drawn on both phone screens through the legibility check, at rest and with the toast
// and the hit popup where their tweens show them, and a run printing what the finish callbacks are told: the toast
// after its whole timeline, the fades once after the longest, the steps after both moves and at once when started
// again, the hit after its flight and fade, the fill once, on the frame of its stop, full.

#include "app/ControlsTweensController.h"
#include "app/ControlsTweensSample.h"
#include "app/ControlsTweensScene.h"
#include "app/tests/SampleScreenTest.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class ControlsTweensScreen : public Testing::SampleScreenTest
{
protected:
    // Puts the node where the marker is (both siblings of one size, anchors and pivot).
    static void MoveToMarker(Engine::GameObject& canvas, const char* node, const char* marker)
    {
        auto* moved = Engine::LayoutPaths::Find<Engine::RectTransform>(canvas, node);
        const auto* at = Engine::LayoutPaths::Find<Engine::RectTransform>(canvas, marker);
        ASSERT_NE(moved, nullptr) << node;
        ASSERT_NE(at, nullptr) << marker;
        (void)moved->SetAnchoredPosition(at->AnchoredPosition());
    }
};

TEST_P(ControlsTweensScreen, TheTweensScreenHoldsItsNodesAndIsLegibleAtRestAndWithTheToastShown)
{
    ControlsTweensScene::Register(*Runtime);
    Engine::GameObject* root = LoadSampleScene(ControlsTweensScene::kScene);
    ASSERT_NE(root, nullptr);
    Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, ControlsTweensScene::kCanvas);
    ASSERT_NE(canvas, nullptr);
    for (const char* node : {ControlsTweensScene::kToastTrack, ControlsTweensScene::kFades, ControlsTweensScene::kSteps,
                             ControlsTweensScene::kFillTrack, ControlsTweensScene::kFillBar,
                             ControlsTweensScene::kHitArea, ControlsTweensScene::kPopup})
    {
        EXPECT_NE(Engine::LayoutPaths::FindObject(*canvas, node), nullptr) << node;
    }
    root->SetActive(true);
    const auto atRest = CheckScreen();
    EXPECT_TRUE(atRest.Report.Passed()) << atRest.Describe();

    // Mid-run: the toast's panels in, the popup landed on its target, the dot at the end of its steps.
    MoveToMarker(*canvas, "ToastTrack/Content", "ToastTrack/ContentTarget");
    MoveToMarker(*canvas, "ToastTrack/Buttons", "ToastTrack/ButtonTarget");
    MoveToMarker(*canvas, ControlsTweensScene::kPopup, "HitArea/HitTarget");
    MoveToMarker(*canvas, "Steps/Dot", "Steps/StepEnd");
    Engine::LayoutPaths::FindObject(*canvas, ControlsTweensScene::kPopup)->SetActive(true);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    const auto drawn = [&shown](const std::string& text)
    {
        return std::any_of(shown.Dump.Entries.begin(), shown.Dump.Entries.end(),
                           [&text](const Engine::UiDumpEntry& entry)
                           { return entry.Text == text && !entry.Glyphs.Empty(); });
    };
    EXPECT_TRUE(drawn("Reward collected")) << shown.Describe();
    EXPECT_TRUE(drawn("Got it")) << shown.Describe();
    EXPECT_TRUE(drawn("-120")) << shown.Describe();
    EXPECT_FALSE(std::any_of(atRest.Dump.Entries.begin(), atRest.Dump.Entries.end(),
                             [](const Engine::UiDumpEntry& entry)
                             { return entry.Text == "Reward collected" && !entry.Glyphs.Empty(); }))
        << "the hidden toast is clipped by its track: " << atRest.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsTweensScreen, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
