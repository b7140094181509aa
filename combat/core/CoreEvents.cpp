#include "combat/core/CoreEvents.h"

#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/EnumText.h"
#include "combat/core/IConsumableInstance.h"
#include "combat/core/IEntity.h"
#include "combat/core/IProcInstance.h"
#include "combat/core/Result.h"

namespace Ruvadi::Combat::Core
{
namespace
{
std::string NameOf(const IEntity* entity)
{
    return entity != nullptr ? entity->Name() : std::string();
}

std::string TextOf(const IEntity* entity)
{
    return entity != nullptr ? entity->ToString() : std::string();
}

std::string IdOf(const IEntity* entity)
{
    return entity != nullptr ? std::to_string(entity->Id()) : std::string();
}
} // namespace

const char* ToString(StatUpdateType type)
{
    switch (type)
    {
    case StatUpdateType::Update:
        return "Update";
    case StatUpdateType::Lock:
        return "Lock";
    case StatUpdateType::Unlock:
        return "Unlock";
    }
    return "";
}

std::string StatusEffectText(const Gmt::CombatCoreStatusEffect& effect)
{
    return "statuseffect(" + EnumText(effect.StatusEffectTypeCase()) + ")";
}

std::string EventCAEnergy::ToString() const
{
    return "CAEnergy(" + NameOf(Entity) + " CharId:" + std::to_string(CharacterIndex) +
           " Energy:" + std::to_string(CharacterAbilityEnergy) + ")";
}

std::string EventOBEnergy::ToString() const
{
    return "OBEnergy(" + NameOf(Entity) + " CharId:" + std::to_string(CharacterIndex) +
           " Energy:" + std::to_string(OBEnergy) + ")";
}

std::string EventCombatResolution::ToString() const
{
    return "winner(" + EnumText(Winner) + ")";
}

std::string EventConsumable::ToString() const
{
    return "consumable " + (ConsumableUsed ? ConsumableUsed->ToString() : std::string()) + " used";
}

std::string EventDestroy::ToString() const
{
    return "destroyed " + TextOf(Entity);
}

std::string EventHealth::ToString() const
{
    return "health(" + NameOf(Entity) + " " + std::to_string(OldHealth) + "->" + std::to_string(Health) + ")";
}

std::string EventShield::ToString() const
{
    return "shield(" + NameOf(Entity) + " " + std::to_string(OldShield) + "->" + std::to_string(Shield) + ")";
}

std::string EventHealthOverTime::ToString() const
{
    return "hot(" + NameOf(Entity) + " " + std::to_string(Change) + " " + std::to_string(OldHealth) + ")";
}

std::string EventInputAbilityUpdate::ToString() const
{
    return "updating player input ability status...";
}

EventNewWave::EventNewWave(int waveNumber, int waveCount, Gmt::CombatTeam whichTeam,
                           std::shared_ptr<const std::vector<Actor*>> actorBoard, Gmt::CombatObjective objective,
                           std::vector<std::shared_ptr<IConsumableInstance>> consumablesAvailable,
                           std::shared_ptr<EventInputAbilityUpdate> updatePlayer)
    : WaveNumber(waveNumber), WhichTeam(whichTeam), ActorBoard(std::move(actorBoard)), Objective(std::move(objective)),
      TotalWaveCount(waveCount), ConsumablesAvailable(std::move(consumablesAvailable)),
      UpdateEvent(std::move(updatePlayer))
{
}

std::string EventNewWave::ToString() const
{
    std::string board;
    if (ActorBoard)
    {
        for (std::size_t i = 0; i < ActorBoard->size(); ++i)
        {
            if (i > 0)
                board += ',';
            board += IdOf((*ActorBoard)[i]);
        }
    }
    return "new wave(" + std::to_string(WaveNumber) + " " + EnumText(WhichTeam) + " " + board + " " +
           EnumText(Objective.ObjectiveTypeCase()) + ")";
}

std::string EventPassiveTrigger::ToString() const
{
    return "passive trigger " + TextOf(Entity);
}

std::string EventPosition::ToString() const
{
    std::string text;
    for (std::size_t i = 0; i < Entity.size(); ++i)
    {
        const std::string position = i < Position.size() ? Position[i].ToString() : std::string();
        text += "position change(" + TextOf(Entity[i]) + "-" + position + ") \n";
    }
    return text;
}

std::string EventProc::ToString() const
{
    return "proc(" + IdOf(Entity) + " " + (IsOn ? "+" : "-") + " " + (Proc ? Proc->ToString() : std::string()) + ")";
}

std::string EventProcUpdate::ToString() const
{
    return "proc(" + IdOf(Entity) + " update " + (Proc ? Proc->Name() : std::string()) + " " + std::to_string(Delta) +
           ")";
}

std::string EventResult::ToString() const
{
    std::string text;
    for (std::size_t i = 0; i < Result.size(); ++i)
    {
        if (i > 0)
            text += '\n';
        if (Result[i])
            text += Result[i]->ToString();
    }
    return text;
}

EventSpawn::EventSpawn(IEntity* entity, int maxActionPoints) : Entity(entity), MaxActionPoints(maxActionPoints)
{
    if (entity == nullptr)
        return;
    const std::size_t count = entity->Characters().size();
    MaxCaEnergyPerCharacter.reserve(count);
    StartCaEnergyPerCharacter.reserve(count);
    MaxObEnergyPerCharacter.reserve(count);
    StartObEnergyPerCharacter.reserve(count);
    for (const ICharacterEntity* character : entity->Characters())
    {
        MaxCaEnergyPerCharacter.push_back(character->GetCharacterStat(Gmt::CCOCharacterStats::CCO_CS_CA_ENERGY_MAX));
        StartCaEnergyPerCharacter.push_back(
            character->GetCharacterStat(Gmt::CCOCharacterStats::CCO_CS_CA_ENERGY_START));
        MaxObEnergyPerCharacter.push_back(character->GetCharacterStat(Gmt::CCOCharacterStats::CCO_CS_OB_ENERGY_MAX));
        StartObEnergyPerCharacter.push_back(
            character->GetCharacterStat(Gmt::CCOCharacterStats::CCO_CS_OB_ENERGY_START));
    }
}

std::string EventSpawn::ToString() const
{
    return "spawn(" + TextOf(Entity) + ")";
}

std::string EventState::ToString() const
{
    return "state(" + TextOf(Entity) + " " + (IsOn ? "+" : "-") + " " + EnumText(State) + ")";
}

std::string EventStatUpdate::ToString() const
{
    return std::string("stat ") + Core::ToString(UpdateType) + " " + EnumText(WhichStatIsUpdated) + "(" +
           NameOf(Entity) + " " + std::to_string(CharacterIndex) + " " + std::to_string(OldValue) + "->" +
           std::to_string(NewValue) + ")";
}

std::string EventSwapCharacter::ToString() const
{
    return "swap character " + IdOf(Entity) + " (" + (Old != nullptr ? Old->Name() : std::string()) + "-" +
           (New != nullptr ? New->Name() : std::string()) + ")";
}

std::string EventTurnSwitch::ToString() const
{
    return "current turn actor(" + NameOf(Current) + ")";
}

} // namespace Ruvadi::Combat::Core
