#pragma once
// The messages between the combat presentation's parts and the combat interface, sent on their global channels
// (Core::StaticCh): the sides and the runner announce health, energies, procs and turns; the interface's buttons
// announce taps, switches and ability presses to the input manager; the visual states announce state changes.
// Plain records filled when they are built; the constructors that derive their values from a side or an actor say
// how. Every ratio of a value to its maximum is 0 when the maximum is not above 0, so no record carries a value
// that is not a number. Main thread only.
//
//     Ruvadi::Core::StaticCh<TapTriggeredEvt>::Send({});
//     Ruvadi::Core::StaticCh<FriendlyPlayerHealthUpdate>::Send(FriendlyPlayerHealthUpdate(friendly, oldHealth,
//     oldShield));

#include "combat/presentation/runner/CombatVisualStateId.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Protos::Gmt::Combat
{
enum class CCOProcCategory : std::int32_t;
}

namespace Ruvadi::Combat::Core
{
class EventInputAbilityUpdate;
class IProcInstance;
class ProcInstance;
class Result;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Presentation
{

class ActorVisuals;
class CharacterVisuals;
class CombatActor;
class CombatFriendlyPlayer;
class EnemyActor;
struct LoadoutSlotData;
enum class UISlotType;

// value ÷ maximum as a float; 0 when the maximum is 0 or below (a character without that energy, an actor without
// shields).
[[nodiscard]] constexpr float CombatRatio(std::int32_t value, std::int32_t maximum)
{
    return maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
}

enum class PositionSwitch : std::int32_t
{
    Left = 0,
    Right = 1,
};

// The attack movement of the weapon data (CombatWeaponData.h).
enum class AttackMovement : std::int32_t;

// ---- What the friendly side and the runner tell the combat interface -------------------------------------------

// The friendly side's active hero changed: per character its name, ability-energy ratio and the names of its two
// ability tasks (empty for a character without that ability).
struct FriendlyPlayerCharactersSet
{
    CombatFriendlyPlayer* FriendlyPlayer = nullptr;
    std::vector<std::string> Characters;
    std::vector<float> CharEnergies;
    std::vector<std::string> ChosenAbility01;
    std::vector<std::string> ChosenAbility02;

    FriendlyPlayerCharactersSet() = default;
    explicit FriendlyPlayerCharactersSet(CombatFriendlyPlayer& friendlyPlayer);
};

struct FriendlyPlayerHealthUpdate
{
    std::int32_t Health = 0;
    std::int32_t OldHealth = 0;
    std::int32_t MaxHealth = 0;
    std::int32_t Shield = 0;
    std::int32_t OldShield = 0;
    std::int32_t MaxShield = 0;

    FriendlyPlayerHealthUpdate() = default;
    // The side's current values with the two old ones given.
    FriendlyPlayerHealthUpdate(const CombatFriendlyPlayer& friendlyPlayer, std::int32_t oldHealth,
                               std::int32_t oldShield);
};

struct FriendlyPlayerActionPointUpdate
{
    std::int32_t CurActionPoints = 0;
    std::int32_t MaxActionPoints = 0;

    FriendlyPlayerActionPointUpdate() = default;
    explicit FriendlyPlayerActionPointUpdate(const CombatFriendlyPlayer& friendlyPlayer);
};

// An enemy beside the one the friendly side faces, for the portrait and fills of a switch button.
struct SwitchCharacterDetails
{
    std::string Name;
    float HealthPercentage = 0.0f; // 0 to 1
    float ShieldPercentage = 0.0f; // 0 to 1

    SwitchCharacterDetails() = default;
    // The enemy's selected character's name and the actor's health and shield ratios.
    explicit SwitchCharacterDetails(const EnemyActor& enemy);
};

struct FriendlyPlayerAbilityUpdate
{
    bool CanAttack = false; // declared for the interface; the simulation's update does not fill it here
    bool CanSwipe = false;  // likewise
    bool CanOB = false;
    bool CanSwitchLeft = false;
    std::optional<SwitchCharacterDetails> LeftCharacter;
    bool CanSwitchRight = false;
    std::optional<SwitchCharacterDetails> RightCharacter;
    std::vector<bool> Ability01Bonus; // one per character
    std::vector<bool> Ability02Bonus;

    FriendlyPlayerAbilityUpdate() = default;
    // The update's switches and bonuses; a neighbour's details only when that switch is allowed and the enemy the
    // friendly side faces has a neighbour on that side.
    FriendlyPlayerAbilityUpdate(const Core::EventInputAbilityUpdate& update,
                                const CombatFriendlyPlayer& friendlyPlayer);
};

// Per character of the actor: Oathbound energy ÷ its maximum.
struct ActorOBUpdate
{
    std::int32_t ActorId = 0;
    std::vector<float> ObEnergies;

    ActorOBUpdate() = default;
    explicit ActorOBUpdate(const CombatActor& actor);
};

// Per character of the friendly actor: ability energy ÷ its maximum.
struct FriendlyPlayerCharAbilityUpdate
{
    std::vector<float> CharacterEnergies;
    std::int32_t ActorId = 0;

    FriendlyPlayerCharAbilityUpdate() = default;
    explicit FriendlyPlayerCharAbilityUpdate(const CombatActor& actor);
};

// As FriendlyPlayerCharAbilityUpdate, for an enemy actor.
struct EnemyCharAbilityUpdate
{
    std::vector<float> CharacterEnergies;
    std::int32_t ActorId = 0;

    EnemyCharAbilityUpdate() = default;
    explicit EnemyCharAbilityUpdate(const CombatActor& actor);
};

// ---- What the combat interface's buttons tell the input manager ------------------------------------------------

struct PositionSwitchEvt
{
    PositionSwitch SwitchRequest = PositionSwitch::Left;
    bool PerformSwipe = false; // set by the switch controls while a combo runs
};

// The melee button was pressed.
struct TapTriggeredEvt
{
};

// The ranged button was pressed.
struct EvtSecondaryAttack
{
};

// A character ability button was pressed: CCO_TASK_ABILITY_01 is the character's own ability, any other type the
// special ability.
struct EvtTriggerCharacterAbility
{
    std::int32_t CharacterIndex = 0;
    Protos::Gmt::Combat::CCOTaskType Type = Protos::Gmt::Combat::CCOTaskType::CCO_TASK_UNDEFINED;
};

// The special ability of a character was chosen (no button sends it; the input manager still takes it).
struct ObClickEvt
{
    std::int32_t CharacterIndex = 0;
};

// A character ability button's finger went down (true) or up (false).
struct EvtAbilityTargetingState
{
    bool Enabled = false;
    std::int32_t Index = 0;
    Protos::Gmt::Combat::CCOTaskType TaskType = Protos::Gmt::Combat::CCOTaskType::CCO_TASK_UNDEFINED;
};

// ---- Turns, waves, attacks and states -------------------------------------------------------------------------

struct TurnSwitchEvt
{
    bool IsFriendlyTurn = false;
};

struct NewWaveEvt
{
    std::int32_t WaveCount = 0;
    std::int32_t CurrWaveCount = 0;
};

// The friendly side's basic attack is set up: the combo it continues and how the attacker moves.
struct FriendlyBasicAttackEvt
{
    std::int32_t ComboCount = 0;
    float DamagePercent = 0.0f;
    AttackMovement Movement{}; // MoveToAttackRange
};

struct EvtUpdateBasicAttackButtons
{
    bool Enabled = false;
};

struct OnStateSwitch
{
    CombatVisualStateId NewState = CombatVisualStateId::InitState;
    Protos::Gmt::Combat::CombatTeam CurrentTurnTeam = Protos::Gmt::Combat::CombatTeam::CCO_T_UNDEFINED;
};

// The player's attack has ended and the attacker walks back.
struct OnCharacterRetreat
{
    std::int32_t ActorID = 0;
};

// ---- Procs and damage ------------------------------------------------------------------------------------------

struct ProcAddEvt
{
    std::int32_t ActorID = 0;
    std::string ProcToAdd;
    std::int32_t TurnsLeft = 0;
    Protos::Gmt::Combat::CCOProcCategory ProcType{};

    ProcAddEvt() = default;
    ProcAddEvt(std::int32_t actorId, std::string procToAdd, std::int32_t turnsLeft,
               Protos::Gmt::Combat::CCOProcCategory procType)
        : ActorID(actorId), ProcToAdd(std::move(procToAdd)), TurnsLeft(turnsLeft), ProcType(procType)
    {
    }
    // The proc's template name, turns left and category (undefined for a proc without its template).
    ProcAddEvt(std::int32_t actorId, const Core::ProcInstance& proc);
};

struct ProcRemoveEvt
{
    std::int32_t ActorID = 0;
    std::string ProcToRemove;
};

struct SplashDamageEvt
{
    std::int32_t ActorID = 0;
    std::int32_t SplashDamage = 0;
};

struct RicochetDamageEvt
{
    std::int32_t TargetActorID = 0;
    std::int32_t SourceActorID = 0; // the runner leaves it 0
    std::int32_t RicochetDamage = 0;
};

struct ShieldPiercingDamageEvt
{
    std::int32_t ActorID = 0;
    std::int32_t ShieldPiercingDamage = 0;
};

struct EvtEndOfRoundSlowMo
{
    bool Enabled = false;
};

struct EvtSetAbilityTargets
{
    std::vector<std::int32_t> ActorIds;
};

// ---- Characters whose visuals are ready ------------------------------------------------------------------------

struct SpawnNewEnemyEvent
{
    Presentation::ActorVisuals* ActorVisuals = nullptr;
    Presentation::CharacterVisuals* CharacterVisuals = nullptr;
    std::int32_t ActorId = 0;
    std::int32_t MaxEnergy = 0;
    std::vector<std::string> CharacterFactionIds;
    std::int32_t CharacterLevel = 0;
};

struct SpawnPlayerEvent
{
    Presentation::ActorVisuals* ActorVisuals = nullptr;
    Presentation::CharacterVisuals* CharacterVisuals = nullptr;
    std::int32_t ActorId = 0;
    std::int32_t MaxEnergy = 0;
};

// An enemy actor's health or shield changed (nothing listens yet).
struct EvtCharacterHealthUpdated
{
    std::int32_t Health = 0;
    std::int32_t Shield = 0;
};

// ---- Loadout screens --------------------------------------------------------------------------------------------

struct EvtUpdateSlot
{
    UISlotType Type{};
    std::shared_ptr<const LoadoutSlotData> Data;
};

struct EvtUpdateSlotToUnassigned
{
    UISlotType Type{};
    std::int32_t Slot = 0;
    std::string Owner;
};

struct EvtCharacterDataUpdated
{
};

// ---- Declared for the interface; no part of the fight sends or receives them -----------------------------------

struct EvtAvatarWeaponSet
{
    std::string Primary_Id;
    std::string Secondary_Id;
};

struct OnOBPressEvt
{
};

struct OBCinematicCompleteEvt
{
};

struct CombatResultResponse
{
    CombatVisualStateId CurrentState = CombatVisualStateId::InitState;
    std::shared_ptr<const Core::Result> Result;
    Protos::Gmt::Combat::CCOTaskType TaskType = Protos::Gmt::Combat::CCOTaskType::CCO_TASK_UNDEFINED;
};

} // namespace Ruvadi::Combat::Presentation
