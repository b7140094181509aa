// The device camera's pose from a frame, asked for the orientation the engine says the screen is held in.

#include "arkit/ARFrame.h"
#include "engine/DisplaySettings.h"
#include "engine/QuaternionInterpolation.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

namespace Corvane::Platform::Spatik
{
namespace
{

using Ruvadi::Engine::Matrix4x4;
using Ruvadi::Engine::Quaternion;
using Ruvadi::Engine::Vector3;

// A device whose view differs by orientation: each one puts the camera somewhere else, turned about the vertical.
class TurningFrame final : public IARFrame, private IARCamera
{
public:
    [[nodiscard]] const IARCamera& Camera() const override { return *this; }

private:
    [[nodiscard]] Matrix4x4 GetViewMatrix(ScreenOrientation orientation) const override
    {
        const float at = static_cast<float>(orientation);
        return Matrix4x4::TRS({at, 0.0f, 0.0f}, Quaternion::Euler({0.0f, 30.0f * at, 0.0f}), {1.0f, 1.0f, 1.0f})
            .Inverse();
    }
};

class DeviceCameraPoseTest : public Ruvadi::Engine::TestRuntime
{
};

TEST_F(DeviceCameraPoseTest, TheScreenAsTheEngineHoldsItPicksTheViewWhoseInverseIsThePose)
{
    const TurningFrame frame;
    auto& display = Runtime->Extension<Ruvadi::Engine::DisplaySettings>();
    for (const auto held :
         {Ruvadi::Engine::ScreenOrientation::Portrait, Ruvadi::Engine::ScreenOrientation::PortraitUpsideDown,
          Ruvadi::Engine::ScreenOrientation::LandscapeLeft, Ruvadi::Engine::ScreenOrientation::LandscapeRight})
    {
        display.Orientation = held;
        const float at = static_cast<float>(held);
        const DeviceCameraPose pose = DeviceCameraPoseOf(frame, display);
        EXPECT_NEAR(pose.Position.x, at, 1e-4f) << at;
        EXPECT_NEAR(pose.Position.y, 0.0f, 1e-4f) << at;
        EXPECT_NEAR(pose.Position.z, 0.0f, 1e-4f) << at;
        EXPECT_NEAR(Ruvadi::Engine::Angle(pose.Rotation, Quaternion::Euler({0.0f, 30.0f * at, 0.0f})), 0.0f, 1e-2f)
            << at;
    }
}

} // namespace
} // namespace Corvane::Platform::Spatik
