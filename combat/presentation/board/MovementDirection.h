#pragma once
// The direction of a one-cell move on the board, seen from the mover's own side; None means the move is not
// animated as a step.

#include <cstdint>

namespace Ruvadi::Combat::Presentation
{

enum class MovementDirection : std::int32_t
{
    None = 0,
    Forward = 1,
    Left = 2,
    Right = 3,
    Backward = 4,
};

} // namespace Ruvadi::Combat::Presentation
