// Clips read from their JSON form: every member of a full clip, and texts refused with the reason and no clip.

#include "engine/AnimationClipJson.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Engine
{
namespace
{

TEST(AnimationClipJson, ReadsEveryMemberOfAClip)
{
    // A key is [time, value], with two tangents after them if wanted.
    const auto read = ReadAnimationClipJson(R"({
        "name": "Walk", "length": 2.0, "frameRate": 24, "wrapMode": "Loop", "humanMotion": true,
        "curves": [{"path": "Hips/Arm", "property": "LocalPositionX", "keys": [[0, 0, 2, 2], [2, 4, 2, 2]]},
                   {"property": "LocalEulerY", "keys": [[0, 10]]}],
        "events": [{"function": "Hit", "time": 1.5, "string": "left", "float": 0.5, "int": 3},
                   {"function": "AnimEventLabels", "time": 0, "string": "[{\"frame\": 3, \"labelStrings\": [\"a\"]}]"}],
        "rootMotion": {"velocity": [0, 0, 2], "yawPerSecond": 45}
    })");
    ASSERT_TRUE(read.Clip) << read.Error;
    const AnimationClip& clip = *read.Clip;
    EXPECT_EQ(clip.Name(), "Walk");
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
    EXPECT_FLOAT_EQ(clip.FrameRate, 24.0f);
    EXPECT_TRUE(clip.IsLooping());
    EXPECT_TRUE(clip.HumanMotion);
    ASSERT_EQ(clip.Curves().size(), 2u);
    EXPECT_EQ(clip.Curves()[0].Path, "Hips/Arm");
    // The keys rise from 0 at time 0 to 4 at time 2 with tangents of 2, the slope of that line, so
    // time 1 gives 2.
    EXPECT_FLOAT_EQ(clip.Curves()[0].Curve.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(clip.Curves()[1].Path, "");
    EXPECT_EQ(clip.Curves()[1].Property, TransformProperty::LocalEulerY);
    ASSERT_EQ(clip.Events().size(), 2u);
    // The text lists "Hit" first, but its time of 1.5 puts it behind the event at 0.
    EXPECT_EQ(clip.Events()[0].FunctionName, "AnimEventLabels"); // time order
    EXPECT_EQ(clip.Events()[1].StringParameter, "left");
    EXPECT_FLOAT_EQ(clip.Events()[1].FloatParameter, 0.5f);
    EXPECT_EQ(clip.Events()[1].IntParameter, 3);
    const auto motion = clip.RootMotionAt(3.0); // one and a half passes
    // A full pass of 2 seconds moves 4 and turns 90 degrees; the half pass adds 2 and 45, giving 6
    // and 135.
    EXPECT_FLOAT_EQ(motion.Position.z, 6.0f);
    EXPECT_FLOAT_EQ(motion.YawDegrees, 135.0f);

    // No "length" is given here: the clip takes it from its last root motion key, at time 1.
    const auto keyed = ReadAnimationClipJson(R"({"name": "Step", "rootMotion": {"x": [[0, 0], [1, 3]]}})");
    ASSERT_TRUE(keyed.Clip) << keyed.Error;
    EXPECT_FLOAT_EQ(keyed.Clip->Length(), 1.0f);
    EXPECT_FLOAT_EQ(keyed.Clip->RootMotionAt(0.5).Position.x, 1.5f);
}

// Reason is only a fragment that the error must contain, so the rest of the message may change
// freely.
struct Refused
{
    const char* Text;
    const char* Reason;
};

// Adds nothing to the gtest base; it gives the parameterised test its own suite name.
class AnimationClipJsonRefuses : public testing::TestWithParam<Refused>
{
};

TEST_P(AnimationClipJsonRefuses, ATextThatIsNoClipWithTheReason)
{
    const auto read = ReadAnimationClipJson(GetParam().Text);
    EXPECT_EQ(read.Clip, nullptr);
    EXPECT_NE(read.Error.find(GetParam().Reason), std::string::npos) << read.Error;
    // A search backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(read.Error.rfind("animation clip: ", 0), 0u) << read.Error;
}

// From the fourth row on, each text has a valid name, so the refusal comes from the member that
// follows it. Some rows sit at a limit: 1e300 fits a double but not a float, and 9999999999 is
// past the 2147483647 of a 32-bit int. "velocity" and "x" are refused together because root motion
// is given one way or the other. In the last row the depth is reported, not the wrong type of the
// curve.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationClipJsonRefuses,
    testing::Values(Refused{"", "not JSON"}, Refused{"[1]", "not an object"}, Refused{"{}", "\"name\""},
                    Refused{R"({"name": "A", "length": -1})", "negative"},
                    Refused{R"({"name": "A", "length": 1e300})", "not a finite number"},
                    Refused{R"({"name": "A", "frameRate": 0})", "\"frameRate\""},
                    Refused{R"({"name": "A", "wrapMode": "PingPong"})", "\"wrapMode\""},
                    Refused{R"({"name": "A", "humanMotion": 1})", "\"humanMotion\""},
                    Refused{R"({"name": "A", "curves": {}})", "not an array"},
                    Refused{R"({"name": "A", "curves": [{"property": "Colour", "keys": []}]})", "property"},
                    Refused{R"({"name": "A", "curves": [{"property": "LocalScaleX"}]})", "no \"keys\""},
                    Refused{R"({"name": "A", "curves": [{"property": "LocalScaleX", "keys": [[0]]}]})", "key 0"},
                    Refused{R"({"name": "A", "curves": [{"property": "LocalScaleX", "keys": [[0, "1"]]}]})",
                            "value is not a number"},
                    Refused{R"({"name": "A", "events": [{"time": 1}]})", "no \"function\""},
                    Refused{R"({"name": "A", "events": [{"function": "F", "time": 1, "int": 1.5}]})", "\"int\""},
                    Refused{R"({"name": "A", "events": [{"function": "F", "time": 1, "int": 9999999999}]})", "\"int\""},
                    Refused{R"({"name": "A", "rootMotion": {"velocity": [1, 2]}})", "[x, y, z]"},
                    Refused{R"({"name": "A", "rootMotion": {"velocity": [1, 2, 3], "x": []}})", "either"},
                    Refused{R"({"name": "A", "curves": [[[[[[0]]]]]]})", "nested too deeply"}));

} // namespace
} // namespace Ruvadi::Engine
