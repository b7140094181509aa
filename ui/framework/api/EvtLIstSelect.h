#pragma once
// An item of a list was selected. Sent on its StaticCh; main thread only.

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct EvtLIstSelect
{
    EvtLIstSelect() = default;
    EvtLIstSelect(std::string sender, std::string id) : Id(std::move(id)), Sender(std::move(sender)) {}

    std::string Id;
    std::string Sender;
};

} // namespace Ruvadi::UI::Framework
