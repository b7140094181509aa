/*
 * Runs AudioDebugUI on a test runtime and checks it through what the GUI recorder kept and through
 * its own fields. The fixture creates the component on a fresh object for each test and advances
 * game time in fixed steps. The counter turns elapsed seconds into frames at 30 a second, so the
 * 2.5 seconds used here read as 75. The tests cover the label's text and decimals, the window's
 * place and tint, dragging and the reset.
 */
#include "cinematics/audio/AudioDebugUI.h"

#include "engine/GuiRecorder.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

using Kind = Engine::GuiRecorder::Kind;

class AudioDebugWindow : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next line already uses Runtime.
        Engine::TestRuntime::SetUp();
        Debug = &Runtime->CreateObject("audio debug").AddComponent<AudioDebugUI>();
    }
    // Frames of one fixed step of game time each, until count more steps have run.
    void Steps(int count)
    {
        const auto& pass = Engine::FixedStepPass::Of(*Runtime);
        const auto until = pass.Steps() + static_cast<std::uint64_t>(count);
        // Waits on the steps run, not on the frames asked for, so a frame that runs no step is
        // made up for by another.
        while (pass.Steps() < until)
            Frame(Engine::FixedStepPass::kStepSeconds);
    }
    // Gives the first element of the kind, or none. The pointer leads into the recorder's
    // elements, so the tests fetch it again after drawing another frame.
    [[nodiscard]] const Engine::GuiRecorder::Element* Drawn(Kind kind) const
    {
        for (const auto& element : Runtime->Gui().Elements())
            if (element.What == kind)
                return &element;
        return nullptr;
    }

    AudioDebugUI* Debug = nullptr;
};

TEST_F(AudioDebugWindow, CountsTwoAndAHalfSecondsOfFixedStepsAsSeventyFiveFrames)
{
    // 125 steps make 2.5 seconds at 0.02 seconds a step, and 2.5 * 30 = 75.
    Steps(125);

    const auto* label = Drawn(Kind::Label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, "75.0 Frames");
    const auto* window = Drawn(Kind::Box);
    ASSERT_NE(window, nullptr);
    const auto& screen = Runtime->Screen();
    // The window is 150 by 100 and is set in from the right and bottom edges by exactly its own
    // size, which puts it in the corner.
    EXPECT_EQ(window->Area, Engine::Rect(static_cast<float>(screen.Width) - 150.0f,
                                         static_cast<float>(screen.Height) - 100.0f, 150.0f, 100.0f));
    EXPECT_EQ(label->Area, window->Area);
    ASSERT_TRUE(Debug->style.has_value());
    EXPECT_EQ(Debug->style->FontSize, 36);
}

TEST_F(AudioDebugWindow, ShowsTheDecimalsAskedClampedToZeroThroughTen)
{
    struct Case
    {
        int Decimals;
        std::string Text;
    };
    // The ends show the clamp: -3 prints like 0, without a decimal point, and 12 prints ten
    // decimals.
    const std::vector<Case> cases{
        {-3, "75 Frames"}, {0, "75 Frames"}, {2, "75.00 Frames"}, {12, "75.0000000000 Frames"}};
    for (const auto& c : cases)
    {
        Debug->elapsedTime = 2.5f;
        Debug->nbDecimal = c.Decimals;
        Frame(0.0); // no game time, so no step adds to the time set
        EXPECT_EQ(Debug->LabelText(), c.Text) << c.Decimals;
    }
}

TEST_F(AudioDebugWindow, TintsTheWindowOnlyWhileUpdateColorIsSet)
{
    const Engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    Debug->color = red;
    Frame();
    EXPECT_EQ(Drawn(Kind::Box)->Tint, red);

    // The colour stays red, so a white box shows that the flag alone decides.
    Debug->updateColor = false;
    Frame();
    EXPECT_EQ(Drawn(Kind::Box)->Tint, Engine::Color::White());
}

TEST_F(AudioDebugWindow, MovesWhenDraggedOnlyWhileDraggingIsAllowedAndResetsItsCount)
{
    const Engine::Rect start = Debug->startRect;
    Debug->Drag({-40.0f, -30.0f});
    EXPECT_EQ(Debug->startRect, Engine::Rect(start.x - 40.0f, start.y - 30.0f, start.width, start.height));
    Debug->allowDrag = false;
    Debug->Drag({10.0f, 10.0f});
    // Still 40 to the left; had the second drag counted, it would be 30.
    EXPECT_EQ(Debug->startRect.x, start.x - 40.0f);

    // Ten steps bring the count above zero first, so that the reset has something to clear.
    Steps(10);
    Debug->ResetFrameCounter();
    Frame(0.01); // shorter than a step: nothing is added
    EXPECT_EQ(Debug->LabelText(), "0.0 Frames");
}

} // namespace
} // namespace Ruvadi::Cinematics::Audio
