#pragma once
// Applies a consumable that the player uses in a fight to the using actor: its cost of one action point, then its
// effects in their order (heal, shield, attack bonus, energies, action points, buffs, cleansing), all filed in one
// event result. The runner's ApplyConsumable calls it after checking that the player owns the item. Stateless;
// main thread only.

#include "combat/core/CombatTypes.h"

#include <memory>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class VaultItemProto;
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::Combat::Core
{

class Actor;
class Result;
class SessionRunner;

struct ConsumableActionHelper
{
    // A consumable result of the actor on itself at level 1, combo 1, with charIndex as source character.
    [[nodiscard]] static std::shared_ptr<Result> CreateNewResult(const Actor& currentActor, int charIndex,
                                                                 std::vector<int> charsAffected);
    // Adds the results to the runner (predicted at once) and emits the event result after every effect that
    // records one: the same object, holding every result so far, once per such effect. An item that is not a
    // consumable, and a buff or cleanse effect without its action, are ignored (logged).
    static void DoAction(const Protos::Gmt::VaultItemProto& consumableData, int charIndex, Actor& currentActor,
                         SessionRunner& sessionRunner);
};

} // namespace Ruvadi::Combat::Core
