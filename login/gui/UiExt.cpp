/*
 * Changes a rect's height by rewriting its size delta with the x part kept.
 */
#include "login/gui/UiExt.h"

#include "engine/ui/RectTransform.h"

namespace Corvane::Platform::GuiFrameworkCommon
{

void UiExt::SetHeight(Ruvadi::Engine::RectTransform& rect, float height)
{
    (void)rect.SetSizeDelta({rect.SizeDelta().x, height});
}

} // namespace Corvane::Platform::GuiFrameworkCommon
