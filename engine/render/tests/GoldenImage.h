#pragma once
// Golden images of the renderer's tests: a rendered surface against a PNG checked in under golden/, every channel
// within kTolerance. A mismatch writes the actual image and a difference image into the build tree and names both.
// Goldens are rewritten only when RUVADI_UPDATE_GOLDENS=1 is set for a run (docs/Rendering.md), never in CI.

#include "engine/render/RenderSurface.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Engine
{

class GoldenImage
{
public:
    // The most a channel may differ from the golden (of 255).
    static constexpr int kTolerance = 2;

    [[nodiscard]] static testing::AssertionResult Matches(const RenderSurface& surface, const std::string& name);
};

} // namespace Ruvadi::Engine
