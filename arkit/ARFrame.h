#pragma once
// One tracked frame of a running session: the device camera's pose as a view matrix per screen orientation.

#include "arkit/ARTypes.h"
#include "engine/Matrix4x4.h"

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

// The stand-in's frame: one view matrix, the same for every orientation (the stand-in's camera image is not
// rotated with the screen).
class ARFrame final : public IARFrame, private IARCamera
{
public:
    explicit ARFrame(Ruvadi::Engine::Matrix4x4 viewMatrix) : m_view(viewMatrix) {}
    [[nodiscard]] const IARCamera& Camera() const override { return *this; }

private:
    [[nodiscard]] Ruvadi::Engine::Matrix4x4 GetViewMatrix(ScreenOrientation /*orientation*/) const override
    {
        return m_view;
    }
    Ruvadi::Engine::Matrix4x4 m_view;
};

} // namespace Corvane::Platform::Spatik
