#pragma once
// One tracked frame of a running session: the device camera's pose as a view matrix per screen orientation.

#include "arkit/ARTypes.h"
#include "engine/DisplaySettings.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Corvane::Platform::Spatik
{

class IARCamera
{
public:
    virtual ~IARCamera() = default;
    // World to camera for the screen held in that orientation.
    [[nodiscard]] virtual Ruvadi::Engine::Matrix4x4 GetViewMatrix(ScreenOrientation orientation) const = 0;
};

class IARFrame
{
public:
    virtual ~IARFrame() = default;
    [[nodiscard]] virtual const IARCamera& Camera() const = 0;
};

// The orientation a caller asks a frame camera's view for when the screen is held as the engine says.
[[nodiscard]] inline ScreenOrientation ScreenOrientationOf(const Ruvadi::Engine::DisplaySettings& display)
{
    switch (display.Orientation)
    {
    case Ruvadi::Engine::ScreenOrientation::PortraitUpsideDown:
        return ScreenOrientation::PortraitUpsideDown;
    case Ruvadi::Engine::ScreenOrientation::LandscapeLeft:
        return ScreenOrientation::LandscapeLeft;
    case Ruvadi::Engine::ScreenOrientation::LandscapeRight:
        return ScreenOrientation::LandscapeRight;
    case Ruvadi::Engine::ScreenOrientation::Portrait:
        break;
    }
    return ScreenOrientation::Portrait;
}

// Where the device camera is in the session's world, for the screen held as the engine says: the inverse of the
// frame camera's view for that orientation (the view is rigid, world to camera). The AR camera actors of the map and
// of cutscenes and the map's camera position helper place their cameras by it.
struct DeviceCameraPose
{
    Ruvadi::Engine::Vector3 Position;
    Ruvadi::Engine::Quaternion Rotation;
};
[[nodiscard]] inline DeviceCameraPose DeviceCameraPoseOf(const IARFrame& frame,
                                                         const Ruvadi::Engine::DisplaySettings& display)
{
    const Ruvadi::Engine::Matrix4x4 view = frame.Camera().GetViewMatrix(ScreenOrientationOf(display));
    const Ruvadi::Engine::Quaternion rotation = view.Rotation().Inverse();
    return {-(rotation * view.Translation()), rotation};
}

// The stand-in's frame: the device camera's view matrix for a screen held upright (portrait); for the other
// orientations the view is rolled about the camera's forward axis by the quarter turns between the screen and the
// camera sensor, so that the screen's up stays the world's up: LandscapeLeft -90°, LandscapeRight 90°,
// PortraitUpsideDown 180°.
class ARFrame final : public IARFrame, private IARCamera
{
public:
    explicit ARFrame(Ruvadi::Engine::Matrix4x4 viewMatrix) : m_view(viewMatrix) {}
    [[nodiscard]] const IARCamera& Camera() const override { return *this; }

    // Degrees the view of that orientation is rolled about the forward axis from the portrait view.
    [[nodiscard]] static float RollDegrees(ScreenOrientation orientation)
    {
        switch (orientation)
        {
        case ScreenOrientation::LandscapeLeft:
            return -90.0f;
        case ScreenOrientation::LandscapeRight:
            return 90.0f;
        case ScreenOrientation::PortraitUpsideDown:
            return 180.0f;
        case ScreenOrientation::Portrait:
            break;
        }
        return 0.0f;
    }

private:
    [[nodiscard]] Ruvadi::Engine::Matrix4x4 GetViewMatrix(ScreenOrientation orientation) const override
    {
        const float roll = RollDegrees(orientation);
        if (roll == 0.0f)
            return m_view;
        return Ruvadi::Engine::Matrix4x4::TRS({}, Ruvadi::Engine::Quaternion::Euler({0.0f, 0.0f, roll}),
                                              {1.0f, 1.0f, 1.0f}) *
               m_view;
    }
    Ruvadi::Engine::Matrix4x4 m_view;
};

} // namespace Corvane::Platform::Spatik
