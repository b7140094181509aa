#pragma once
// What the runtime's screen shows now and whether a person can read it: the screen drawn once with the dump
// recorder on, then the legibility check at the screen's size. The tests of every laid-out screen use it, as the
// client's --ui-dump road and ruvadi-ui-check do in two steps. Main thread only.
//
//     auto shown = ScreenCheck::Run(runtime);
//     EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();

#include "engine/render/Legibility.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiDump.h"

#include <span>
#include <string>

namespace Ruvadi::Engine
{

class Runtime;

struct ScreenCheckResult
{
    UiDump Dump;
    LegibilityReport Report;
    RenderSurface Picture;
    ScreenSize Screen;

    // The summary line, then one line per problem.
    [[nodiscard]] std::string Describe() const;
};

class ScreenCheck
{
public:
    // Draws the runtime's screen (its renderer extension) as it stands after the last frame, and checks the dump and
    // the picture ("picture" in the problems), with the project's exceptions table unless another is given (a test
    // whose stand-in text manager shows keys lets its screen off the key rule).
    [[nodiscard]] static ScreenCheckResult Run(Runtime& runtime);
    [[nodiscard]] static ScreenCheckResult Run(Runtime& runtime, std::span<const LegibilityException> exceptions);
};

} // namespace Ruvadi::Engine
