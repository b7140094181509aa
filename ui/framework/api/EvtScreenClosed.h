#pragma once
// A screen has been closed. Sent on its StaticCh by the UI manager (one reused object, as the opened event) and by
// the incident overview when an incident is left or started. Main thread only.

#include <string>

namespace Ruvadi::UI::Framework
{

struct EvtScreenClosed
{
    std::string ScreenId;
};

} // namespace Ruvadi::UI::Framework
