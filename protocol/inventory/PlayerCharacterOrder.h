#pragma once
// The order of the player's heroes by level, independent of the records' field-wise equality. Pure; any thread.

#include <cstdint>

namespace Ruvadi::Protos::Inventory
{

class PlayerCharacter;

// -1 when hero has the lower level, 1 when the higher, 0 when equal (whatever else the records hold). A missing
// other (nullptr) gives 1.
[[nodiscard]] std::int32_t CompareTo(const PlayerCharacter& hero, const PlayerCharacter* other) noexcept;

} // namespace Ruvadi::Protos::Inventory
