#pragma once
// Sent on its StaticCh when the toast banner went away (its time ran out, it was tapped, or a screen closed over
// it); the screen that paces the toasts waits for it before asking for the next one.

namespace Ruvadi::UI::Screens
{

struct EvtToastDismissed
{
};

} // namespace Ruvadi::UI::Screens
