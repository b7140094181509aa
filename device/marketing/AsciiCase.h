#pragma once
// Letter case as the marketing library compares its fixed words ("notification", "dl_action") and external ids:
// ASCII letters fold, every other byte compares as it is (the culture-invariant rule for these words). Any thread.

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Plexo
{

[[nodiscard]] inline bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

} // namespace Plexo
