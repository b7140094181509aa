// The device camera's pose from a frame, asked for the orientation the screen is held in.

#include "arkit/ARCameraPose.h"

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <gtest/gtest.h>

#include <map>

namespace Corvane::Platform::Spatik
{
namespace
{

using Ruvadi::Engine::Matrix4x4;
using Ruvadi::Engine::Quaternion;
using Ruvadi::Engine::ScreenInfo;
using Ruvadi::Engine::Vector3;

// A device whose view differs by orientation: each one puts the camera somewhere else.
class TurningFrame final : public IARFrame, private IARCamera
{
public:
    [[nodiscard]] const IARCamera& Camera() const override { return *this; }

private:
    [[nodiscard]] Matrix4x4 GetViewMatrix(ScreenOrientation orientation) const override
    {
        const float at = static_cast<float>(orientation);
        return Matrix4x4::TRS({at, 0.0f, 0.0f}, Quaternion::Identity(), {1.0f, 1.0f, 1.0f}).Inverse();
    }
};

TEST(ARCameraPose, TheScreenAsItIsHeldPicksTheViewWhoseInverseIsThePose)
{
    const struct
    {
        const char* Name;
        ScreenInfo Screen;
        ScreenOrientation Orientation;
    } cases[] = {
        {"portrait", {1080, 2340, 420.0f}, ScreenOrientation::Portrait},
        {"square", {1000, 1000, 420.0f}, ScreenOrientation::Portrait},
        {"landscape", {2340, 1080, 420.0f}, ScreenOrientation::LandscapeLeft},
    };
    const TurningFrame frame;
    for (const auto& c : cases)
    {
        EXPECT_EQ(OrientationOf(c.Screen), c.Orientation) << c.Name;
        const Vector3 position = CameraPose(frame, c.Screen).Translation();
        EXPECT_NEAR(position.x, static_cast<float>(c.Orientation), 1e-5f) << c.Name;
        EXPECT_NEAR(position.y, 0.0f, 1e-5f) << c.Name;
    }
}

} // namespace
} // namespace Corvane::Platform::Spatik
