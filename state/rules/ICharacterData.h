#pragma once
// The character data of a combatant on the player's side: its name and level, the consumables equipped for the
// fight (their effects boost health and shields) and its chosen abilities. A combatant without one is on the enemy
// side. Read on the main thread by the stat formulas, the fight builder and the difficulty meter.

#include <string>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class VaultItemProto;
class HeroAttributesProto;
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::State::Rules
{

class ICharacterData
{
public:
    virtual ~ICharacterData() = default;

    [[nodiscard]] virtual std::string ToString() const = 0;
    [[nodiscard]] virtual const std::string& Name() const = 0;
    [[nodiscard]] virtual int Level() const = 0;
    // Never absent: a character without consumables has an empty list.
    [[nodiscard]] virtual const std::vector<Protos::Gmt::VaultItemProto>& PreCombatConsumablesEquipped() const = 0;
    [[nodiscard]] virtual const std::string& Ref_Action_AB01Chosen() const = 0;
    [[nodiscard]] virtual const std::string& Ref_Action_AB02Chosen() const = 0;
    // Null while none are set.
    [[nodiscard]] virtual const Protos::Gmt::HeroAttributesProto* PlayerAttributes() const = 0;
};

} // namespace Ruvadi::State::Rules
