#pragma once
// A screen has been opened, after its scenes have loaded. Sent on its StaticCh by the UI manager, which keeps one
// object and refills it before each send: a listener keeps the id, never the event. Main thread only.

#include <string>

namespace Ruvadi::UI::Framework
{

struct EvtScreenOpened
{
    std::string ScreenId;
};

} // namespace Ruvadi::UI::Framework
