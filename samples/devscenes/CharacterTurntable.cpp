/*
 * A press stores the pointer position and the model's rotation, and each held frame rebuilds the
 * rotation from that pair, so rounding does not build up over a drag. The screen width is read
 * once, in Start.
 */
#include "samples/devscenes/CharacterTurntable.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputState.h"

namespace Ruvadi::App
{

void CharacterTurntable::Start()
{
    _screenWidth = static_cast<float>(GetRuntime().Screen().Width);
}

void CharacterTurntable::Update()
{
    auto& runtime = GetRuntime();
    const auto& input = runtime.Extension<Engine::InputState>();
    // Cleared before the interface check returns, so releasing the button over the interface still
    // ends the turn.
    if (!input.GetMouseButton(0))
        m_pressBeganOffInterface = false;
    if (runtime.Extension<Engine::EventSystem>().IsPointerOverGameObject())
        return;
    auto& transform = Owner().GetTransform();
    if (input.GetMouseButtonDown(0))
    {
        _mouseStart = input.MousePosition();
        _startRotation = transform.Rotation();
        m_pressBeganOffInterface = true;
    }
    if (input.GetMouseButton(0) && m_pressBeganOffInterface && _screenWidth > 0.0f)
    {
        _mouseOffset = -(input.MousePosition().x - _mouseStart.x);
        // On a screen 1920 wide, a drag 480 to the right gives -480 / 1920 * 360 = -90 degrees
        // from the starting rotation.
        transform.SetRotation(_startRotation *
                              Engine::Quaternion::Euler({0.0f, _mouseOffset / _screenWidth * 360.0f, 0.0f}));
    }
}

} // namespace Ruvadi::App
