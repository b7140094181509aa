#include "roads/base/KnownNames.h"

#include <algorithm>

namespace Ruvadi::App
{

std::string KnownNames(std::string_view kind, std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string text = "known ";
    text += kind;
    text += ": ";
    if (names.empty())
        return text + "none";
    const std::size_t shown = std::min(names.size(), kMostNamed);
    for (std::size_t i = 0; i < shown; ++i)
    {
        // The last name spelled out joins with "and" when it ends the list; a list cut short ends with the count.
        if (i > 0)
            text += i + 1 == shown && shown == names.size() ? " and " : ", ";
        text += names[i];
    }
    if (shown < names.size())
        text += " and " + std::to_string(names.size() - shown) + " more";
    return text;
}

} // namespace Ruvadi::App
