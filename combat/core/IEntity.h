/*
 * Read-only access to one actor: its queries are all const, so code holding just this interface
 * can show health, position or energy but not change them; the setters are on IActorState. Values
 * kept per character are asked for by charIndex, and Characters leads on to the ICharacterEntity
 * objects, whose OwnerEntity returns an IEntity again.
 */
#pragma once
// An actor on the board as the presentation and the events see it. Implemented by Actor; main thread only.

#include "combat/core/CombatTypes.h"

#include <string>
#include <vector>

namespace Ruvadi::Protos::Gmt::Combat
{
// Declared with its underlying type so that Team can return it without the message header; the
// type must match the enum's definition.
enum class CombatTeam : std::int32_t;
}

namespace Ruvadi::Combat::Core
{

class ICharacterEntity;

class IEntity
{
public:
    virtual ~IEntity() = default;

    [[nodiscard]] virtual int Id() const = 0;
    [[nodiscard]] virtual Gmt::CombatTeam Team() const = 0;
    [[nodiscard]] virtual Position GetPosition() const = 0;
    [[nodiscard]] virtual bool IsDead() const = 0;
    [[nodiscard]] virtual int TurnNumber() const = 0;
    [[nodiscard]] virtual bool DestroyedOnClient() const = 0;
    [[nodiscard]] virtual int Health() const = 0;
    [[nodiscard]] virtual int Shield() const = 0;
    [[nodiscard]] virtual int MaxHealth() const = 0;
    [[nodiscard]] virtual int MaxShield() const = 0;
    [[nodiscard]] virtual int Attack() const = 0;
    [[nodiscard]] virtual int RangedAttack() const = 0;
    [[nodiscard]] virtual int Defense() const = 0;
    [[nodiscard]] virtual const std::string& Name() const = 0;
    [[nodiscard]] virtual const std::vector<ICharacterEntity*>& Characters() const = 0;
    [[nodiscard]] virtual int GetSelectedCharacter() const = 0;
    [[nodiscard]] virtual int ActionPoints() const = 0;
    [[nodiscard]] virtual int GetCharAbilityEnergy(int charIndex) const = 0;
    [[nodiscard]] virtual int GetOBEnergy(int charIndex) const = 0;
    [[nodiscard]] virtual std::string ToString() const = 0;
};

} // namespace Ruvadi::Combat::Core
