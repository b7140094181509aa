/*
 * Maps a fill value onto the arc between two stored angles and passes it to the base image as a
 * share of the fill method's full angle. That full angle is both clamp limit and divisor, and zero
 * marks a fill that is not radial.
 */
#include "ui/controls/CustomAngleFilledImageUIControl.h"

#include <algorithm>
#include <memory>

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& CustomAngleFilledImageUIControl::AngleLog()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.custom_angle_filled_image_ui_control", Core::LogLevel::Error);
    return s_log;
}

std::shared_ptr<Engine::Component> CustomAngleFilledImageUIControl::Clone() const
{
    auto copy = NewCopy<CustomAngleFilledImageUIControl>();
    if (copy == nullptr)
        return nullptr;
    CopyImageControlTo(*copy);
    copy->_startFillAngle = _startFillAngle;
    copy->_endFillAngle = _endFillAngle;
    return copy;
}

float CustomAngleFilledImageUIControl::GetRadialAngleFullAmount() const
{
    switch (GetFillMethod())
    {
    case FillMethod::Radial90:
        return RADIAL90_ANGLE_FULL;
    case FillMethod::Radial180:
        return RADIAL180_ANGLE_FULL;
    case FillMethod::Radial360:
        return RADIAL360_ANGLE_FULL;
    case FillMethod::Horizontal:
    case FillMethod::Vertical:
        break;
    }
    return RADIAL_ANGLE_MIN;
}

// The clamp is lasting: 90 and 270 under a 90 degree fill both become 90, and a later switch to
// 360 does not bring 270 back.
void CustomAngleFilledImageUIControl::ValidateFillAngle()
{
    const float full = GetRadialAngleFullAmount();
    _startFillAngle = std::clamp(_startFillAngle, RADIAL_ANGLE_MIN, full);
    _endFillAngle = std::clamp(_endFillAngle, RADIAL_ANGLE_MIN, full);
}

void CustomAngleFilledImageUIControl::SetFillAmount(float value)
{
    if (GetType() != Type::Filled)
        return;
    const float full = GetRadialAngleFullAmount();
    // Also keeps the divisions below from dividing by zero.
    if (full <= RADIAL_ANGLE_MIN)
    {
        Image::SetFillAmount(value);
        return;
    }
    ValidateFillAngle();
    const float start = _startFillAngle / full;
    const float end = _endFillAngle / full;
    // With 90 and 270 of 360, a value of 0.25 gives 0.25 + 0.5 * 0.25 = 0.375. A start above the
    // end makes the fill shrink as the value grows.
    Image::SetFillAmount(start + (end - start) * value);
}

} // namespace Ruvadi::UI::Controls
