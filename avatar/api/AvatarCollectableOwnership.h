#pragma once
// What the player may do with an avatar collectable: hidden from the lists, locked by its conditions, available to
// buy, or owned. Bit values, so screens can filter on several at once. OwnershipData is one collectable's state,
// keyed by its template id without the kind's prefix; the comparer orders by the template's sort order.

#include "protocol/heroes/AvatarCollectable.msg.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Avatar
{

enum class AvatarCollectableOwnership : std::int32_t
{
    None = 0,
    Hidden = 1,
    Locked = 2,
    Available = 4,
    Owned = 8,
};

struct AvatarCollectableOwnershipData
{
    std::string ProtoId;
    AvatarCollectableOwnership Ownership = AvatarCollectableOwnership::None;
    // The collectable's template; null when there was none.
    const Protos::Gmt::AvatarCollectableProto* Proto = nullptr;
};

// Ascending by the template's sort order (an entry without template counts as 0): x minus y, as a three-way result.
struct AvatarCollectableOwnershipDataComparer
{
    [[nodiscard]] static std::int64_t SortOrder(const AvatarCollectableOwnershipData& data)
    {
        return data.Proto != nullptr ? static_cast<std::int64_t>(data.Proto->SortOrder) : 0;
    }
    [[nodiscard]] static std::int64_t Compare(const AvatarCollectableOwnershipData& x,
                                              const AvatarCollectableOwnershipData& y)
    {
        return SortOrder(x) - SortOrder(y);
    }
    // A strict order for the standard sorts.
    [[nodiscard]] bool operator()(const AvatarCollectableOwnershipData& x,
                                  const AvatarCollectableOwnershipData& y) const
    {
        return Compare(x, y) < 0;
    }
};

} // namespace Ruvadi::Avatar
