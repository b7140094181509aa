#pragma once
// Insets from the four edges of a rect, in canvas units.

namespace Ruvadi::Engine
{

struct RectOffset
{
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;

    [[nodiscard]] constexpr float Horizontal() const { return Left + Right; }
    [[nodiscard]] constexpr float Vertical() const { return Top + Bottom; }
    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

} // namespace Ruvadi::Engine
