#pragma once
// Small helpers over the UI toolkit's rects for the platform screens. Main thread only.

namespace Ruvadi::Engine
{
class RectTransform;
}

namespace Corvane::Platform::GuiFrameworkCommon
{

struct UiExt
{
    // The rect's size delta becomes (its current width delta, height).
    static void SetHeight(Ruvadi::Engine::RectTransform& rect, float height);
};

} // namespace Corvane::Platform::GuiFrameworkCommon
