#pragma once
// What a screen does with the back key while it is the latest registration of the input-event service.

namespace Corvane::Platform::GuiFrameworkCommon
{

enum class BackButtonResponse
{
    None = 0,   // swallowed: the screens below do not hear it
    Close = 1,  // the screen closes
    Action = 2, // the owner's action runs
};

} // namespace Corvane::Platform::GuiFrameworkCommon
