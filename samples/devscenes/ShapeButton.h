#pragma once
// A shape button of the blend-shape bench: active or inactive, shown by its normal and selected colours; pressing
// it turns every other shape button under its parent inactive and flips itself. Main thread only.

#include "engine/Color.h"
#include "engine/Component.h"

namespace Ruvadi::Engine
{
class Button;
}

namespace Ruvadi::App
{

class ShapeButton final : public Engine::Component
{
public:
    bool startActive = false;
    Engine::Color activeColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};

    void OnShapeButtonPressed();
    [[nodiscard]] bool IsActive() const { return _active; }
    // Sets the state and the button's normal and selected colours; its other colours, multiplier and fade stay.
    void SetActiveState(bool active);

protected:
    void Start() override;

private:
    Engine::Button* _button = nullptr;
    bool _active = false;
};

} // namespace Ruvadi::App
