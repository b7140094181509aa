/*
 * Fills the combat visual events from the fight's current state: each constructor reads a side, an
 * actor, a core event or a proc once, so an event shows the values of the moment it was made.
 * Build an event only after the side or actor it reads has been updated. Energies of every kind go
 * through one shared helper, which keeps the order of the actor's characters, so a listener can
 * match list entries by index.
 */
#include "combat/presentation/runner/CombatVisualEvents.h"

#include "combat/core/CoreEvents.h"
#include "combat/core/ICharacterEntity.h"
#include "combat/core/ProcInstance.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"

namespace Ruvadi::Combat::Presentation
{

namespace
{

// A null ability gives an empty name rather than no entry, so the name lists keep one slot per
// character.
[[nodiscard]] std::string AbilityName(const Protos::Gmt::Combat::ActionTask* ability)
{
    return ability != nullptr ? ability->Name : std::string();
}

// Per character of the actor, in its order: the ratio of one energy to its maximum.
template <typename Energy> [[nodiscard]] std::vector<float> EnergyRatios(const CombatActor& actor, Energy energy)
{
    // The callable returns a (value, maximum) pair for one character, in that order; swapping the
    // two would invert the ratio. An actor without characters gives an empty list.
    std::vector<float> ratios;
    ratios.reserve(actor.CombatCharacters().size());
    for (const auto& character : actor.CombatCharacters())
    {
        const auto [value, maximum] = energy(*character);
        ratios.push_back(CombatRatio(value, maximum));
    }
    return ratios;
}

[[nodiscard]] std::vector<float> AbilityEnergyRatios(const CombatActor& actor)
{
    return EnergyRatios(actor, [](const CombatCharacter& c) { return std::pair(c.CharEnergy, c.MaxCharEnergy); });
}

// Empty when the switch is not allowed or there is no enemy on that side; the neighbour is
// dereferenced only past both checks.
[[nodiscard]] std::optional<SwitchCharacterDetails> NeighbourDetails(bool allowed, const EnemyActor* neighbour)
{
    if (!allowed || neighbour == nullptr)
        return std::nullopt;
    return SwitchCharacterDetails(*neighbour);
}

} // namespace

// Index i means the same character in Characters, both ability lists and CharEnergies, as all
// follow CombatCharacters(). The event keeps the side's address, not a copy, so the side must
// outlive any use of it.
FriendlyPlayerCharactersSet::FriendlyPlayerCharactersSet(CombatFriendlyPlayer& friendlyPlayer)
    : FriendlyPlayer(&friendlyPlayer), CharEnergies(AbilityEnergyRatios(friendlyPlayer))
{
    for (const auto& character : friendlyPlayer.CombatCharacters())
    {
        Characters.push_back(character->Name);
        // A character without a core entity still adds two empty ability names, which keeps the
        // lists aligned.
        const Core::ICharacterEntity* core = character->CoreCharacterEntity;
        ChosenAbility01.push_back(AbilityName(core != nullptr ? core->Ability_01_Ref() : nullptr));
        ChosenAbility02.push_back(AbilityName(core != nullptr ? core->Ability_02_Ref() : nullptr));
    }
}

// The old values come from the caller because the side holds only its current ones: for a drop
// from 100 to 80, update the side first, then pass 100 as oldHealth.
FriendlyPlayerHealthUpdate::FriendlyPlayerHealthUpdate(const CombatFriendlyPlayer& friendlyPlayer,
                                                       std::int32_t oldHealth, std::int32_t oldShield)
    : Health(friendlyPlayer.Health()), OldHealth(oldHealth), MaxHealth(friendlyPlayer.MaxHealth()),
      Shield(friendlyPlayer.Shield()), OldShield(oldShield), MaxShield(friendlyPlayer.MaxShield())
{
}

FriendlyPlayerActionPointUpdate::FriendlyPlayerActionPointUpdate(const CombatFriendlyPlayer& friendlyPlayer)
    : CurActionPoints(friendlyPlayer.ActionPoints()), MaxActionPoints(friendlyPlayer.MaxActionPoints())
{
}

SwitchCharacterDetails::SwitchCharacterDetails(const EnemyActor& enemy)
    : HealthPercentage(CombatRatio(enemy.Health(), enemy.MaxHealth())),
      ShieldPercentage(CombatRatio(enemy.Shield(), enemy.MaxShield()))
{
    // With no selected character the name keeps its default, while the health and shield ratios
    // are still filled.
    if (const CombatCharacter* selected = enemy.SelectedCharacter())
        Name = selected->Name;
}

FriendlyPlayerAbilityUpdate::FriendlyPlayerAbilityUpdate(const Core::EventInputAbilityUpdate& update,
                                                         const CombatFriendlyPlayer& friendlyPlayer)
    : CanOB(update.CanOB), CanSwitchLeft(update.CanSwitchLeft), CanSwitchRight(update.CanSwitchRight),
      Ability01Bonus(update.Ability01Bonus.begin(), update.Ability01Bonus.end()),
      Ability02Bonus(update.Ability02Bonus.begin(), update.Ability02Bonus.end())
{
    // Left and right are the neighbours of the enemy the player faces. With no faced enemy both
    // details stay empty even if CanSwitchLeft or CanSwitchRight is true, so check the details,
    // not just the flags.
    const EnemyActor* faced = friendlyPlayer.GetTargetedActor();
    LeftCharacter = NeighbourDetails(CanSwitchLeft, faced != nullptr ? faced->GetLeftNeighbor() : nullptr);
    RightCharacter = NeighbourDetails(CanSwitchRight, faced != nullptr ? faced->GetRightNeighbor() : nullptr);
}

ActorOBUpdate::ActorOBUpdate(const CombatActor& actor)
    : ActorId(actor.Id()),
      ObEnergies(EnergyRatios(actor, [](const CombatCharacter& c) { return std::pair(c.ObEnergy, c.MaxObEnergy); }))
{
}

FriendlyPlayerCharAbilityUpdate::FriendlyPlayerCharAbilityUpdate(const CombatActor& actor)
    : CharacterEnergies(AbilityEnergyRatios(actor)), ActorId(actor.Id())
{
}

EnemyCharAbilityUpdate::EnemyCharAbilityUpdate(const CombatActor& actor)
    : CharacterEnergies(AbilityEnergyRatios(actor)), ActorId(actor.Id())
{
}

// The proc's data may be null: the name then comes from the proc itself and the category is
// CCO_PC_UNDEFINED.
ProcAddEvt::ProcAddEvt(std::int32_t actorId, const Core::ProcInstance& proc)
    : ActorID(actorId), ProcToAdd(proc.Data() != nullptr ? proc.Data()->Name : proc.Name()),
      TurnsLeft(proc.TurnsLeft()),
      ProcType(proc.Data() != nullptr ? proc.Data()->Category : Protos::Gmt::Combat::CCOProcCategory::CCO_PC_UNDEFINED)
{
}

} // namespace Ruvadi::Combat::Presentation
