/*
 * Draws the screen once with a recorder attached, then runs both legibility checks on that one
 * pass, so the entries and the pixels describe the same frame.
 */
#include "engine/render/ScreenCheck.h"

#include "engine/Runtime.h"
#include "engine/render/Renderer.h"

namespace Ruvadi::Engine
{

std::string ScreenCheckResult::Describe() const
{
    std::string text = std::to_string(Screen.Width) + "x" + std::to_string(Screen.Height) + ": " +
                       Legibility::Summary(Report, Dump.Entries.size());
    for (const auto& problem : Report.Problems)
        text += "\n  " + problem.Message;
    return text;
}

ScreenCheckResult ScreenCheck::Run(Runtime& runtime)
{
    return Run(runtime, Legibility::Exceptions());
}

ScreenCheckResult ScreenCheck::Run(Runtime& runtime, std::span<const LegibilityException> exceptions)
{
    ScreenCheckResult result;
    result.Screen = {runtime.Screen().Width, runtime.Screen().Height};
    Renderer& renderer = runtime.Extension<Renderer>();
    renderer.SetRecorder(&result.Dump);
    result.Picture = renderer.RenderScreen();
    // The renderer was handed a pointer into this function's result, so it is taken back before
    // the result is returned.
    renderer.SetRecorder(nullptr);
    result.Report = Legibility::Check(result.Dump, result.Screen, exceptions);
    // Must follow Check: it adds to the Report, and the assignment above would drop anything added
    // earlier.
    Legibility::CheckPicture(result.Picture.Pixels(), result.Picture.Width(), result.Picture.Height(), result.Dump,
                             result.Screen, "picture", result.Report, nullptr, exceptions);
    return result;
}

} // namespace Ruvadi::Engine
