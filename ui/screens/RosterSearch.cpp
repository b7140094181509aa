/*
 * Runs a substring search that folds both bytes as it compares, so neither argument is copied.
 */
#include "ui/screens/RosterSearch.h"

#include <algorithm>

namespace Ruvadi::UI::Screens
{
namespace
{

constexpr char Fold(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool RosterSearch::NameMatches(std::string_view name, std::string_view text)
{
    // std::search finds an empty text at name.begin(), which equals name.end() for an empty name;
    // without this check an empty name would fail to match.
    if (text.empty())
        return true;
    const auto found = std::search(name.begin(), name.end(), text.begin(), text.end(),
                                   [](char a, char b) { return Fold(a) == Fold(b); });
    return found != name.end();
}

} // namespace Ruvadi::UI::Screens
