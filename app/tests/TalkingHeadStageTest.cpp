// The talking-head stage of the app's content on both phones: its tap-to-continue hint stands on the screen, in
// the band below the dialogue boxes (whose top is a third of the way down), and reads through the legibility check.

#include "cinematics/THCinematicScriptData.h"
#include "cinematics/ui/TapToContinueUI.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/UiDump.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "standin/CinematicContent.h"
#include "standin/TalkingHeadContent.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::App
{
namespace
{

// Adds nothing to the layout fixture; a type of its own lets this suite be instantiated over the
// phone sizes by itself.
class TalkingHeadStage : public Engine::LayoutScreenTest
{
};

TEST_P(TalkingHeadStage, TheTapHintStandsOnTheScreenBelowTheBoxes)
{
    RegisterCinematicContent(*Runtime);
    auto load = Runtime->Content().LoadAsync<Cinematics::THCinematicScriptAsset>(std::string(kTalkingHeadFixture));
    // The load moves on with the frames, so up to three are run. One that needs more fails the
    // assert below with its error instead of looping for ever.
    for (int i = 0; i < 3 && !load.IsDone(); ++i)
        Frame();
    ASSERT_EQ(load.Status(), Engine::AsyncOperationStatus::Succeeded) << load.Error();
    const auto& stage = load.Result()->Script()->StageTemplate();
    ASSERT_NE(stage, nullptr);
    Engine::GameObject& root = stage->Instantiate(*Runtime);
    Engine::Transform* prompt = root.GetTransform().Find("TapToContinue");
    ASSERT_NE(prompt, nullptr);
    // No cinematic plays here, so the test switches on both the object and the component's own
    // visibility.
    prompt->Owner().SetActive(true);
    auto* tap = prompt->Owner().GetComponent<Cinematics::UI::TapToContinueUI>();
    ASSERT_NE(tap, nullptr);
    tap->SetVisibility(true);
    auto* hint = Engine::LayoutPaths::Find<Engine::Text>(prompt->Owner(), "Button/Text");
    ASSERT_NE(hint, nullptr);
    // The text has to be set before the frame, since the dump is read from what that frame laid
    // out.
    hint->SetText("Tap to continue");
    Frame();
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    bool drawn = false;
    for (const Engine::UiDumpEntry& entry : shown.Dump.Entries)
    {
        if (!entry.Path.ends_with("TapToContinue/Button/Text"))
            continue;
        // Without this flag a dump that holds no hint would pass, as the loop would then check
        // nothing.
        drawn = true;
        const Engine::UiDumpRect& glyphs = entry.Glyphs;
        EXPECT_GE(glyphs.X, 0);
        EXPECT_LE(glyphs.X + glyphs.Width, GetParam().Width);
        // Y grows downwards: on a screen 2400 high the glyphs must start below 800.
        EXPECT_GT(glyphs.Y, GetParam().Height / 3) << "the hint stands below the boxes";
        EXPECT_LE(glyphs.Y + glyphs.Height, GetParam().Height);
    }
    EXPECT_TRUE(drawn) << "the hint is not drawn";
}

INSTANTIATE_TEST_SUITE_P(Phones, TalkingHeadStage, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
