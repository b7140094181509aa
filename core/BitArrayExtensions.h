#pragma once
// Tests on bit arrays.

#include <vector>

namespace Ruvadi::Core
{

class BitArrayExtensions
{
public:
    // True when no bit is set (also for an empty array).
    [[nodiscard]] static bool IsAllUnset(const std::vector<bool>& ba);
    // The index of the only set bit; -1 as soon as a second set bit is met; 0 when none is set (the same value as
    // when only bit 0 is set).
    [[nodiscard]] static int IsSingleSet(const std::vector<bool>& ba);
};

} // namespace Ruvadi::Core
