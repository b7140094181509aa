#pragma once
// A slide whose positions are in units of the enclosing canvas scaler's reference resolution: each run scales them
// by the canvas's size in canvas units over the reference resolution (the configured values stay as they are).
// Without a canvas or a scaler above, the positions are used as they are. Main thread only.

#include "login/gui/SlideTransition.h"

namespace Corvane::Platform::GuiFrameworkCommon
{

class RelativeSlideTransition final : public SlideTransition
{
protected:
    [[nodiscard]] std::pair<Ruvadi::Engine::Vector2, Ruvadi::Engine::Vector2> PositionsForRun() override;
};

} // namespace Corvane::Platform::GuiFrameworkCommon
