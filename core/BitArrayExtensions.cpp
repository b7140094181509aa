#include "core/BitArrayExtensions.h"

#include <algorithm>

namespace Ruvadi::Core
{

bool BitArrayExtensions::IsAllUnset(const std::vector<bool>& ba)
{
    return std::none_of(ba.begin(), ba.end(), [](bool bit) { return bit; });
}

int BitArrayExtensions::IsSingleSet(const std::vector<bool>& ba)
{
    int found = 0;
    bool any = false;
    for (std::size_t i = 0; i < ba.size(); ++i)
    {
        if (!ba[i])
            continue;
        if (any)
            return -1;
        any = true;
        found = static_cast<int>(i);
    }
    return found;
}

} // namespace Ruvadi::Core
