#pragma once
// How a character model fights with one of its weapons (a model carries one for melee and one for ranged): the
// range of its basic attack, whether it moves there or attacks where it stands, its fighting style and the effect
// pools it brings. Authored on the model; read by the character visuals. Main thread only.

#include "combat/presentation/encounters/CharacterPooledObjects.h"
#include "core/constants/FightingStyleType.h"
#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

enum class AttackMovement : std::int32_t
{
    MoveToAttackRange = 0,
    StayInPlace = 1,
};

class CombatWeaponData final : public Engine::Component
{
public:
    float BasicAttackRange = 2.0f;
    AttackMovement BasicAttackMovementMode = AttackMovement::MoveToAttackRange;
    Ruvadi::Core::Constants::FightingStyleType FightingStyle = Ruvadi::Core::Constants::FightingStyleType::Brawler;
    std::vector<Presentation::CharacterPooledObjects> CharacterPooledObjects;

    [[nodiscard]] std::shared_ptr<Component> Clone() const override
    {
        auto copy = std::make_shared<CombatWeaponData>();
        copy->BasicAttackRange = BasicAttackRange;
        copy->BasicAttackMovementMode = BasicAttackMovementMode;
        copy->FightingStyle = FightingStyle;
        copy->CharacterPooledObjects = CharacterPooledObjects;
        return copy;
    }
};

} // namespace Ruvadi::Combat::Presentation
