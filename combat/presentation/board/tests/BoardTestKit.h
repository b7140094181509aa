#pragma once
// What the board's tests share: comparisons of scene points and rotations within single-precision noise.
// Test-only.

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ruvadi::Combat::Presentation::Testing
{

inline testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The same rotation: q and -q turn alike.
inline testing::AssertionResult SameRotation(Engine::Quaternion actual, Engine::Quaternion expected)
{
    const float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w;
    if (std::fabs(std::fabs(dot) - 1.0f) <= 1e-4f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                                       << ") is not the rotation (" << expected.x << ", " << expected.y << ", "
                                       << expected.z << ", " << expected.w << ")";
}

} // namespace Ruvadi::Combat::Presentation::Testing
