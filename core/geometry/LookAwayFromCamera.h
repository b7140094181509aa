#pragma once
// Keeps its object turned away from the camera (its forward axis points from the camera to it), for sprites and
// labels that must face the viewer from behind. Uses the main camera unless one is set; with only the y rotation
// kept, the object turns about the vertical axis only. Runs every frame on the main thread.

#include "engine/Camera.h"
#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Core::Geometry
{

class LookAwayFromCamera final : public Engine::Component
{
public:
    explicit LookAwayFromCamera(const std::shared_ptr<Engine::Camera>& camera = nullptr, bool onlyY = false)
        : _camera(camera), _onlyY(onlyY)
    {
    }

    // Recomputes the rotation now (also run every frame).
    void Apply();

protected:
    void Update() override { Apply(); }

private:
    // Weak: the camera's object may be destroyed at any time; then the main camera is looked up again.
    std::weak_ptr<Engine::Camera> _camera;
    bool _onlyY;
};

} // namespace Ruvadi::Core::Geometry
