#pragma once
// The camera controls of the avatar benches: the middle button drags the main camera across a plane 10 units in
// front of it (scaled by dragSensitivity, 0 in a new script, so it does not pan until set), R puts it back where it
// started and the scroll wheel moves it along z. Main thread only.

#include "engine/Component.h"
#include "engine/Vector3.h"

#include <memory>

namespace Ruvadi::Engine
{
class Camera;
}

namespace Ruvadi::App
{

class CameraTurntableControlls final : public Engine::Component
{
public:
    static constexpr float kDragDistance = 10.0f; // the drag plane's distance from the camera
    static constexpr const char* kResetKey = "R";

    float dragSensitivity = 0.0f;

    [[nodiscard]] Engine::Vector3 ResetPosition() const { return _resetPosition; }

protected:
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] Engine::Vector3 PointUnderPointer() const;

    Engine::Vector3 _dragOrigin;
    Engine::Vector3 _resetPosition;
    std::shared_ptr<Engine::Camera> _cam; // the main camera when the script started
};

} // namespace Ruvadi::App
