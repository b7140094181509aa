#pragma once
// The roster's name search: a display name matches when it contains the typed text anywhere, letters compared
// without regard to case byte by byte (ASCII letters fold; other bytes, UTF-8 sequences included, compare as they
// are). An empty text matches every name. Pure; any thread.

#include <string_view>

namespace Ruvadi::UI::Screens
{

class RosterSearch
{
public:
    [[nodiscard]] static bool NameMatches(std::string_view name, std::string_view text);
};

} // namespace Ruvadi::UI::Screens
