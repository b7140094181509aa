#pragma once
// Show a message popup (the popup manager, to the generic player message popup). Sent on its StaticCh; main thread
// only.

#include <string>

namespace Ruvadi::UI::Framework
{

struct EvtShowGenericPlayerMessage
{
    std::string Message;
    std::string IconPath;
};

} // namespace Ruvadi::UI::Framework
