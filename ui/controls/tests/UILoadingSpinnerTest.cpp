// The loading spinner turns its object about its own z axis by the frame time times its speed, clockwise by default.

#include "ui/controls/UILoadingSpinner.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ruvadi::UI::Controls
{
namespace
{

class Spinner : public Engine::TestRuntime
{
protected:
    UILoadingSpinner& Make(float speed, bool clockwise)
    {
        auto& spinner = Runtime->CreateObject("spinner").AddComponent<UILoadingSpinner>();
        spinner.SetSpeed(speed);
        spinner.SetClockwise(clockwise);
        return spinner;
    }
    // One second of frames at 30 a second.
    void Second()
    {
        for (int frame = 0; frame < 30; ++frame)
            Frame(1.0 / 30);
    }
    [[nodiscard]] static float Z(const UILoadingSpinner& spinner)
    {
        return spinner.Owner().GetTransform().LocalRotation.EulerAngles().z;
    }
    // The turn from one z angle to another, counter-clockwise, in [0, 360).
    [[nodiscard]] static float Turned(float from, float to) { return std::fmod(to - from + 720.0f, 360.0f); }
};

TEST_F(Spinner, NinetyDegreesASecondClockwiseIsAQuarterTurnClockwise)
{
    auto& spinner = Make(90.0f, true);
    Frame(1.0 / 30); // the first frame starts it
    const float start = Z(spinner);
    Second();
    EXPECT_NEAR(Turned(start, Z(spinner)), 270.0f, 1e-2) << "a quarter turn clockwise";
    Second();
    EXPECT_NEAR(Turned(start, Z(spinner)), 180.0f, 1e-2);
}

TEST_F(Spinner, CounterClockwiseTurnsTheOtherWayAndKeepsItsTilt)
{
    auto& spinner = Make(90.0f, false);
    spinner.Owner().GetTransform().LocalRotation = Engine::Quaternion::Euler({30.0f, 0.0f, 0.0f});
    Frame(1.0 / 30);
    const float start = Z(spinner);
    Second();
    const Engine::Vector3 euler = spinner.Owner().GetTransform().LocalRotation.EulerAngles();
    EXPECT_NEAR(Turned(start, euler.z), 90.0f, 1e-2);
    EXPECT_NEAR(euler.x, 30.0f, 1e-2) << "it turns about its own z axis only";
}

TEST_F(Spinner, TheDefaultIsOneDegreeASecondClockwise)
{
    auto& spinner = Runtime->CreateObject("spinner").AddComponent<UILoadingSpinner>();
    EXPECT_FLOAT_EQ(spinner.Speed(), 1.0f);
    EXPECT_TRUE(spinner.Clockwise());
    Frame(1.0 / 30);
    const float start = Z(spinner);
    Second();
    EXPECT_NEAR(Turned(start, Z(spinner)), 359.0f, 1e-2);
}

} // namespace
} // namespace Ruvadi::UI::Controls
