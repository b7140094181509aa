#pragma once
// An image control whose radial fill runs between two template angles instead of over the whole circle: a value of
// 0 fills up to the start angle, 1 up to the end angle, in between linearly. Horizontal and vertical fills take the
// value as it is. Main thread only.
//
//     auto& arc = object.AddComponent<CustomAngleFilledImageUIControl>();   // a filled image, radial 360
//     arc.SetFillAngles(90.0f, 270.0f);
//     arc.SetFillAmount(0.5f);                                               // fill amount 0.5

#include "ui/controls/BasicImageUIControl.h"

namespace Ruvadi::UI::Controls
{

class CustomAngleFilledImageUIControl final : public BasicImageUIControl
{
public:
    static constexpr float RADIAL_ANGLE_MIN = 0.0f;
    static constexpr float RADIAL90_ANGLE_FULL = 90.0f;
    static constexpr float RADIAL180_ANGLE_FULL = 180.0f;
    static constexpr float RADIAL360_ANGLE_FULL = 360.0f;

    // Template settings, in degrees.
    void SetFillAngles(float startAngle, float endAngle)
    {
        _startFillAngle = startAngle;
        _endFillAngle = endAngle;
    }
    [[nodiscard]] float StartFillAngle() const { return _startFillAngle; }
    [[nodiscard]] float EndFillAngle() const { return _endFillAngle; }

    // Only a filled image takes it; a radial fill maps the value between the two angles.
    void SetFillAmount(float value) override;
    // The full angle of the fill method: 90, 180 or 360; 0 for a fill that is not radial.
    [[nodiscard]] float GetRadialAngleFullAmount() const;
    // Clamps both angles into [0, full angle] and stores them.
    void ValidateFillAngle();

    // A copy for a copy of the object: what an image control's copy takes, and the two angles.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

    [[nodiscard]] static const Core::LogGroup& AngleLog();

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override { return AngleLog(); }

private:
    float _startFillAngle = 0.0f;
    float _endFillAngle = RADIAL360_ANGLE_FULL;
};

} // namespace Ruvadi::UI::Controls
