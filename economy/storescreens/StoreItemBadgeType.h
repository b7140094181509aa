#pragma once
// The badge kinds of a store item ("banner_type" of its presentation data). Other values show the badge with the
// materials unchanged.

#include <cstdint>

namespace Corvane::Store
{

enum class StoreItemBadgeType : std::int32_t
{
    None = 0,
    BEST_DEAL = 1,
    DOUBLE_VALUE = 2,
    MOST_POPULAR = 3,
};

} // namespace Corvane::Store
