#pragma once
// Show the item detail popup of one item. Sent on its StaticCh; main thread only.

#include <string>

namespace Ruvadi::UI::Framework
{

struct EvtShowSelectedItem
{
    std::string ItemId;
};

} // namespace Ruvadi::UI::Framework
