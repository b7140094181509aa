/*
 * Compares heroes by Level alone: 5 against 9 gives -1, and different heroes of one level give 0,
 * so their relative order stays open.
 */
#include "protocol/inventory/PlayerCharacterOrder.h"

#include "protocol/inventory/PlayerCharacter.msg.h"

namespace Ruvadi::Protos::Inventory
{

std::int32_t CompareTo(const PlayerCharacter& hero, const PlayerCharacter* other) noexcept
{
    if (other == &hero)
    {
        return 0;
    }
    if (other == nullptr)
    {
        return 1;
    }
    return hero.Level < other->Level ? -1 : (other->Level < hero.Level ? 1 : 0);
}

} // namespace Ruvadi::Protos::Inventory
