#pragma once
// An authored float of a cutscene action (speeds, interpolation factors). Today every value is a constant; Get takes
// the action's progress so that a curve can stand in later without changing the actions that read it.
//
//     FloatValue speed{3.0f};
//     const float unitsPerSecond = speed.Get(0.0f);

namespace Ruvadi::Cinematics
{

class FloatValue
{
public:
    constexpr FloatValue() = default;
    constexpr explicit FloatValue(float value) : _value(value) {}

    // The value; the argument is ignored for a constant.
    [[nodiscard]] constexpr float Get(float /*progress*/) const { return _value; }

    bool _isConst = true;
    float _value = 0.0f;
};

} // namespace Ruvadi::Cinematics
