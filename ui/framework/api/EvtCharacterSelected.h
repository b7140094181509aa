#pragma once
// Characters were chosen: the sender and the chosen ids in order; Selection() is the first of them. Sent on its
// StaticCh; main thread only.
//
//     EvtCharacterSelected event("roster", "hero_a");   // Selections() == {"hero_a"}, Selection() == "hero_a"

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{

struct EvtCharacterSelected
{
    EvtCharacterSelected() = default;
    EvtCharacterSelected(std::string sender, std::vector<std::string> selections)
        : Sender(std::move(sender)), m_selections(std::move(selections))
    {
    }
    // A one-entry list of that selection.
    EvtCharacterSelected(std::string sender, std::string selection)
        : Sender(std::move(sender)), m_selections{std::move(selection)}
    {
    }

    [[nodiscard]] const std::vector<std::string>& Selections() const { return m_selections; }
    // The first entry of Selections(); the empty text when there is none.
    [[nodiscard]] std::string Selection() const { return m_selections.empty() ? std::string() : m_selections.front(); }

    std::string Sender;

private:
    std::vector<std::string> m_selections;
};

} // namespace Ruvadi::UI::Framework
