#pragma once
// The turntable of the avatar benches: dragging with the left button spins the model about the up axis, one full
// turn across the screen's width (dragging right turns it by a negative angle). A press that begins over the
// interface, and any frame the pointer is over it, turns nothing. Main thread only.

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"

namespace Ruvadi::App
{

class CharacterTurntable final : public Engine::Component
{
public:
    [[nodiscard]] bool IsTurning() const { return m_pressBeganOffInterface; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Vector2 _mouseStart;
    float _mouseOffset = 0.0f;
    Engine::Quaternion _startRotation;
    float _screenWidth = 0.0f;
    // The press that turns the model began off the interface; a press begun over it never takes over a stale start.
    bool m_pressBeganOffInterface = false;
};

} // namespace Ruvadi::App
