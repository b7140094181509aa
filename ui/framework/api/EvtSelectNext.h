#pragma once
// Select the next entry of the list with that id. Sent on its StaticCh; main thread only.

#include <string>

namespace Ruvadi::UI::Framework
{

struct EvtSelectNext
{
    std::string Id;
};

} // namespace Ruvadi::UI::Framework
