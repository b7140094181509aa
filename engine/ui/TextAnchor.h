#pragma once
// Where content sits in a box: the nine places, row by row from the top.

namespace Ruvadi::Engine
{

enum class TextAnchor
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

} // namespace Ruvadi::Engine
