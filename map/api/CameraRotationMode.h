#pragma once
// Whether the map view turns with the player's fingers or with the compass, set on its StaticCh (sticky) by the
// map screen's compass button; the location camera reads it. Manual until set. Main thread only.
//
//     Core::StaticCh<CameraRotationMode>::Set(CameraRotationMode(CameraRotationMode::RotationMode::COMPASS));

namespace Ruvadi::Map
{

class CameraRotationMode
{
public:
    enum class RotationMode
    {
        MANUAL = 0,
        COMPASS = 1,
    };

    CameraRotationMode() = default;
    explicit CameraRotationMode(RotationMode mode) : m_mode(mode) {}

    [[nodiscard]] RotationMode CurrentCameraRotationMode() const { return m_mode; }

    friend bool operator==(const CameraRotationMode&, const CameraRotationMode&) = default;

private:
    RotationMode m_mode = RotationMode::MANUAL;
};

} // namespace Ruvadi::Map
