/*
 * Checks in which frames a scripted key counts as gone down, held or released. A script is written
 * against frame numbers, handed to InputState by Play, and takes effect as Frame advances the
 * runtime. The state is asked after each frame, so every answer belongs to the frame just run.
 */
#include "engine/tests/TestRuntime.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

struct BackKeyCase
{
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char* Name;
    std::function<void(InputScript&)> Script;
    std::vector<std::int64_t> DownFrames; // the frames in which the back key went down
    std::vector<std::int64_t> UpFrames;   // and in which it was released
};

class BackKeyFact : public TestRuntime, public testing::WithParamInterface<BackKeyCase>
{
};

TEST_P(BackKeyFact, IsTheEscapeKeyGoingDownOrComingUpInTheFrame)
{
    InputScript script;
    GetParam().Script(script);
    auto& input = Runtime->Extension<InputState>();
    input.Play(std::move(script));
    std::vector<std::int64_t> down;
    std::vector<std::int64_t> up;
    // The latest scripted event is in frame 8, so twelve frames also catch a press or release
    // reported too late or twice.
    for (int i = 0; i < 12; ++i)
    {
        Frame();
        // Recording the runtime's own frame count lets the expected lists use the same numbers as
        // the scripts.
        if (input.BackKeyDown())
            down.push_back(Runtime->FrameCount());
        if (input.BackKeyUp())
            up.push_back(Runtime->FrameCount());
    }
    EXPECT_EQ(down, GetParam().DownFrames);
    EXPECT_EQ(up, GetParam().UpFrames);
}

// KeyPress covers two frames: pressed in 5, the key is released in 6. HeldCountsOnce sends a
// second key down in frame 4 with no release between, and only frame 3 may count.
// ReleaseIsNotAPress lifts a key that never went down, which counts as neither.
INSTANTIATE_TEST_SUITE_P(
    Scripts, BackKeyFact,
    testing::Values(BackKeyCase{"NoKeys", [](InputScript&) {}, {}, {}},
                    BackKeyCase{"OnePress", [](InputScript& s) { s.KeyPress(3, InputState::kBackKey); }, {3}, {4}},
                    BackKeyCase{"HeldCountsOnce",
                                [](InputScript& s) { s.KeyDown(3, "Escape").KeyDown(4, "Escape").KeyUp(8, "Escape"); },
                                {3},
                                {8}},
                    BackKeyCase{"PressedAgainAfterRelease",
                                [](InputScript& s) { s.KeyPress(2, "Escape").KeyPress(5, "Escape"); },
                                {2, 5},
                                {3, 6}},
                    BackKeyCase{"ReleaseIsNotAPress", [](InputScript& s) { s.KeyUp(4, "Escape"); }, {}, {}},
                    BackKeyCase{
                        "OtherKeys", [](InputScript& s) { s.KeyPress(2, "Return").KeyPress(4, "Backspace"); }, {}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

class KeyPressScript : public TestRuntime
{
};

TEST_F(KeyPressScript, IsDownInItsFrameAndUpInTheNext)
{
    auto& input = Runtime->Extension<InputState>();
    // The press waits for frame 2 so that the first frame can show the key untouched.
    input.Play(InputScript().KeyPress(2, "Return"));
    Frame();
    EXPECT_FALSE(input.GetKey("Return"));
    Frame();
    EXPECT_TRUE(input.GetKeyDown("Return"));
    EXPECT_TRUE(input.GetKey("Return"));
    Frame();
    // In the frame of the release the key is already no longer held.
    EXPECT_TRUE(input.GetKeyUp("Return"));
    EXPECT_FALSE(input.GetKey("Return"));
}

} // namespace
} // namespace Ruvadi::Engine
