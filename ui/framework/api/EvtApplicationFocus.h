#pragma once
// The app gained or lost the input focus; sent by the ApplicationFocus component. Sent on its StaticCh; main thread
// only.

namespace Ruvadi::UI::Framework
{

struct EvtApplicationFocus
{
    bool HasFocus = false;
};

} // namespace Ruvadi::UI::Framework
