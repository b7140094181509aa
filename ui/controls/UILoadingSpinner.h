#pragma once
// Turns its object steadily about its own z axis, for loading indicators: speed in degrees per second of game
// time, clockwise (a negative angle) unless told otherwise. Main thread only.
//
//     auto& spinner = icon.AddComponent<UILoadingSpinner>();
//     spinner.SetSpeed(90.0f);   // a quarter turn a second

#include "engine/Component.h"

namespace Ruvadi::UI::Controls
{

class UILoadingSpinner final : public Engine::Component
{
public:
    [[nodiscard]] float Speed() const { return _speed; }
    void SetSpeed(float degreesPerSecond) { _speed = degreesPerSecond; }
    [[nodiscard]] bool Clockwise() const { return _clockwise; }
    void SetClockwise(bool clockwise) { _clockwise = clockwise; }

protected:
    void Update() override;

private:
    float _speed = 1.0f;
    bool _clockwise = true;
};

} // namespace Ruvadi::UI::Controls
