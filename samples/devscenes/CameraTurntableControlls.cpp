/*
 * Start picks up the main camera and remembers its position; without one, each Update returns at
 * once. While the middle button is held, Update compares the world point under the pointer with
 * the one stored in _dragOrigin and shifts the camera by the scaled difference. Reset and scroll
 * then act on the resulting position, and the rotation is passed through unchanged by all three.
 */
#include "samples/devscenes/CameraTurntableControlls.h"

#include "core/LogGroup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/InputState.h"

#include <array>
#include <charconv>
#include <string>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("devscenes.camera_turntable", Core::LogLevel::Info);
    return s_log;
}

// A pointer coordinate as the engine prints a vector's component: one decimal.
std::string OneDecimal(float value)
{
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 1);
    // A value whose fixed notation exceeds the 32 characters, such as 1e38, comes out as the text
    // NaN.
    return written.ec == std::errc() ? std::string(text.data(), written.ptr) : std::string("NaN");
}

} // namespace

void CameraTurntableControlls::Start()
{
    _cam = Engine::Camera::MainShared(GetRuntime());
    if (_cam != nullptr)
        _resetPosition = _cam->Owner().GetTransform().Position();
}

Engine::Vector3 CameraTurntableControlls::PointUnderPointer() const
{
    const Engine::Vector2 pointer = GetRuntime().Extension<Engine::InputState>().MousePosition();
    return _cam->ScreenToWorldPoint({pointer.x, pointer.y, kDragDistance});
}

void CameraTurntableControlls::Update()
{
    // Sharing ownership keeps the object's memory, not its place in the scene, so destruction is
    // tested separately.
    if (_cam == nullptr || _cam->IsDestroyed())
        return;
    const auto& input = GetRuntime().Extension<Engine::InputState>();
    auto& camera = _cam->Owner().GetTransform();
    if (input.GetMouseButtonDown(2))
    {
        _dragOrigin = PointUnderPointer();
        const Engine::Vector2 pointer = input.MousePosition();
        Log().Info("origin pos: ({0}, {1})", OneDecimal(pointer.x), OneDecimal(pointer.y));
    }
    if (input.GetMouseButton(2))
    {
        const Engine::Vector3 under = PointUnderPointer();
        camera.SetPositionAndRotation(camera.Position() + (_dragOrigin - under) * dragSensitivity, camera.Rotation());
        // Taken again because the camera has moved under the pointer. With a sensitivity of 0.5
        // the older origin would leave half the difference over, and the camera would keep gliding
        // while the pointer rests.
        _dragOrigin = PointUnderPointer();
    }
    // Coming after the drag, a reset overrides this frame's pan, while a scroll in the same frame
    // still adds to the reset position.
    if (input.GetKeyDown(kResetKey))
        camera.SetPositionAndRotation(_resetPosition, camera.Rotation());
    if (const float scroll = input.MouseScrollDelta().y; scroll != 0.0f)
    {
        Engine::Vector3 position = camera.Position();
        position.z += scroll;
        camera.SetPositionAndRotation(position, camera.Rotation());
    }
}

} // namespace Ruvadi::App
