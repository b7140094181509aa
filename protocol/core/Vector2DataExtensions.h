#pragma once
// The plain 2-D vector of a Vector2Data record, for the presentation code. Pure; any thread.

namespace Ruvadi::Protos::Common
{

class Vector2Data;

struct Vector2
{
    float X = 0.0F;
    float Y = 0.0F;

    friend bool operator==(const Vector2&, const Vector2&) = default;
};

// An unset sub-message field reads as the empty record, so an unset vector converts to (0, 0).
[[nodiscard]] Vector2 ConvertToVector2(const Vector2Data& vector) noexcept;

} // namespace Ruvadi::Protos::Common
