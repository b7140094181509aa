#pragma once
// Select the previous entry of the list with that id. Sent on its StaticCh; main thread only.

#include <string>

namespace Ruvadi::UI::Framework
{

struct EvtSelectPrevious
{
    std::string Id;
};

} // namespace Ruvadi::UI::Framework
