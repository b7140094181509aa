#pragma once
// A character entry was selected or deselected (the incident overview, when a top character is pressed). Sent on its
// StaticCh; main thread only.

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct EvtUICharacterSelect
{
    EvtUICharacterSelect() = default;
    EvtUICharacterSelect(bool selected, std::string id, std::string sender)
        : Selected(selected), Id(std::move(id)), Sender(std::move(sender))
    {
    }

    bool Selected = false;
    std::string Id;
    std::string Sender;
};

} // namespace Ruvadi::UI::Framework
