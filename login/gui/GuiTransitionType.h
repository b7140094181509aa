#pragma once
// Whether a transition plays when its screen opens (IN) or when it closes (OUT).

namespace Corvane::Platform::GuiFrameworkCommon
{

enum class GuiTransitionType
{
    IN = 0,
    OUT = 1,
};

} // namespace Corvane::Platform::GuiFrameworkCommon
