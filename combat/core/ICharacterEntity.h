#pragma once
// One character of an actor as the events and the presentation see it. Implemented by Character.

#include "combat/core/CombatTypes.h"

#include <string>

namespace Ruvadi::Protos::Gmt::Combat
{
enum class CCOCharacterStats : std::int32_t;
class ActionTask;
class CharacterProtoWrapper;
class CombatCoreCharacterVersion;
} // namespace Ruvadi::Protos::Gmt::Combat

namespace Ruvadi::Combat::Core
{

class IEntity;

class ICharacterEntity
{
public:
    virtual ~ICharacterEntity() = default;

    [[nodiscard]] virtual const std::string& Name() const = 0;
    [[nodiscard]] virtual int GetCharacterStat(Gmt::CCOCharacterStats stat) const = 0;
    [[nodiscard]] virtual IEntity& OwnerEntity() const = 0;
    [[nodiscard]] virtual int CharacterLevel() const = 0;
    // None when the character has no such ability.
    [[nodiscard]] virtual const Gmt::ActionTask* Ability_01_Ref() const = 0;
    [[nodiscard]] virtual const Gmt::ActionTask* Ability_02_Ref() const = 0;
    [[nodiscard]] virtual const Gmt::CharacterProtoWrapper& DataProto() const = 0;
    // None when the chosen version is missing from the template.
    [[nodiscard]] virtual const Gmt::CombatCoreCharacterVersion* VersionData() const = 0;
    [[nodiscard]] virtual int Index() const = 0;
};

} // namespace Ruvadi::Combat::Core
