#pragma once
// The core events: the engine's only output to the presentation and, through their text forms, the fight's
// trace. Each visible change of a fight is one event queued on the runner. Events carry live pointers to engine
// objects (actors, characters, procs, results, the board list), which the session keeps valid until it is
// destroyed; an event is a notice, not a snapshot. Main thread only.

#include "combat/core/CombatTypes.h"
#include "combat/core/SmallVector.h"
#include "combat/core/TargetIdSet.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "protocol/combat/CombatcoreObjectives.msg.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Core
{

class Actor;
class ICharacterEntity;
class IConsumableInstance;
class IEntity;
class IProcInstance;
class Result;

// The kinds, for dispatch without a cast chain.
enum class EventKind
{
    AddStatusEffect,
    UpdateStatusEffect,
    RemoveStatusEffect,
    CAEnergy,
    OBEnergy,
    CombatResolution,
    Consumable,
    Destroy,
    Health,
    Shield,
    HealthOverTime,
    InputAbilityUpdate,
    NewWave,
    NextInput,
    PassiveTrigger,
    Position,
    Proc,
    ProcUpdate,
    RepositionEnemies,
    Result,
    Spawn,
    State,
    StatUpdate,
    SwapCharacter,
    TurnSwitch,
};

class Event
{
public:
    virtual ~Event() = default;
    [[nodiscard]] virtual EventKind Kind() const = 0;
    // The text form: the line the log callback receives when the event is queued.
    [[nodiscard]] virtual std::string ToString() const = 0;
    // Appends the text form to text. The runner writes the line of every queued event into one buffer it keeps,
    // so the engine's kinds write theirs here directly (ToString is built on it) and a line costs no allocation
    // once the buffer has grown; another kind appends its ToString.
    virtual void AppendText(std::string& text) const { text += ToString(); }
};

// The text form of an event that writes it with AppendText.
[[nodiscard]] std::string TextOf(const Event& e);

// Appends a text known when compiling (the fixed words of an event's line). A string with room for it takes it with
// no call, the usual case for a line written where a longer one was before; a string that must grow does so out of
// line.
void AppendGrowing(std::string& text, std::string_view more);
template <std::size_t N> void AppendFixedText(std::string& text, const char (&fixed)[N])
{
    constexpr std::size_t length = N - 1;
    const std::size_t size = text.size();
    if (length <= text.capacity() - size) [[likely]]
    {
        // The test above, as append makes it: it then has no growing left to do.
        if (size + length > text.capacity())
            __builtin_unreachable();
        text.append(fixed, length);
    }
    else
    {
        AppendGrowing(text, std::string_view(fixed, length));
    }
}

// The message's text form (the three status-effect events print it): the effect kind's member name.
[[nodiscard]] std::string StatusEffectText(const Gmt::CombatCoreStatusEffect& effect);
void AppendStatusEffectText(std::string& text, const Gmt::CombatCoreStatusEffect& effect);

class EventAddStatusEffect final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::AddStatusEffect; }
    [[nodiscard]] std::string ToString() const override { return StatusEffectText(StatusEffectToAdd); }
    void AppendText(std::string& text) const override { AppendStatusEffectText(text, StatusEffectToAdd); }
    IEntity* Entity = nullptr;
    Gmt::CombatCoreStatusEffect StatusEffectToAdd;
};

class EventUpdateStatusEffect final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::UpdateStatusEffect; }
    [[nodiscard]] std::string ToString() const override { return StatusEffectText(StatusEffectToUpdate); }
    void AppendText(std::string& text) const override { AppendStatusEffectText(text, StatusEffectToUpdate); }
    IEntity* Entity = nullptr;
    Gmt::CombatCoreStatusEffect StatusEffectToUpdate;
};

class EventRemoveStatusEffect final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::RemoveStatusEffect; }
    [[nodiscard]] std::string ToString() const override { return StatusEffectText(StatusEffectToRemove); }
    void AppendText(std::string& text) const override { AppendStatusEffectText(text, StatusEffectToRemove); }
    IEntity* Entity = nullptr;
    Gmt::CombatCoreStatusEffect StatusEffectToRemove;
};

class EventCAEnergy final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::CAEnergy; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Entity = nullptr;
    int CharacterIndex = 0;
    int CharacterAbilityEnergy = 0;
};

class EventOBEnergy final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::OBEnergy; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Entity = nullptr;
    int CharacterIndex = 0;
    int OBEnergy = 0;
};

// Base of the events that end a round: the resolution and a new wave. Never created itself.
class EventCombatEndOfRound : public Event
{
};

class EventCombatResolution final : public EventCombatEndOfRound
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::CombatResolution; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    Gmt::CombatTeam Winner{};
};

class EventConsumable final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::Consumable; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    std::shared_ptr<IConsumableInstance> ConsumableUsed;
};

class EventDestroy final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::Destroy; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Entity = nullptr;
};

class EventHealth final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::Health; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Entity = nullptr;
    int OldHealth = 0;
    int Health = 0;
};

class EventShield final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::Shield; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Entity = nullptr;
    int OldShield = 0;
    int Shield = 0;
};

class EventHealthOverTime final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::HealthOverTime; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Entity = nullptr;
    int Change = 0;
    int OldHealth = 0;
};

class EventInputAbilityUpdate final : public Event
{
public:
    // Per character, in the order added (never sorted or hashed); an actor has a few characters: inline.
    template <typename V> using PerCharacter = SmallVector<std::pair<const ICharacterEntity*, V>, 4>;

    [[nodiscard]] EventKind Kind() const override { return EventKind::InputAbilityUpdate; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    bool CanAttack = false;
    bool CanSwipe = false;
    bool CanOB = false;
    PerCharacter<bool> CanCharAbility;
    PerCharacter<bool> CanSwapCharacter;
    bool CanSwitchLeft = false;
    bool CanSwitchRight = false;
    PerCharacter<TargetIdSet> Ability01Targets;
    PerCharacter<TargetIdSet> Ability02Targets;
    // One slot per bench character; none (empty) for a bot.
    SmallVector<bool, 4> Ability01Bonus;
    SmallVector<bool, 4> Ability02Bonus;
};

class EventNewWave final : public EventCombatEndOfRound
{
public:
    EventNewWave(int waveNumber, int waveCount, Gmt::CombatTeam whichTeam,
                 std::shared_ptr<const std::vector<Actor*>> actorBoard, Gmt::CombatObjective objective,
                 std::vector<std::shared_ptr<IConsumableInstance>> consumablesAvailable,
                 std::shared_ptr<EventInputAbilityUpdate> updatePlayer);
    [[nodiscard]] EventKind Kind() const override { return EventKind::NewWave; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    int WaveNumber;
    Gmt::CombatTeam WhichTeam;
    // The wave's own list of actors in play, shared: later removals show through it.
    std::shared_ptr<const std::vector<Actor*>> ActorBoard;
    Gmt::CombatObjective Objective;
    int TotalWaveCount;
    std::vector<std::shared_ptr<IConsumableInstance>> ConsumablesAvailable;
    std::shared_ptr<EventInputAbilityUpdate> UpdateEvent;
};

class EventNextInput final : public Event
{
public:
    explicit EventNextInput(IEntity* entity) : Entity(entity) {}
    [[nodiscard]] EventKind Kind() const override { return EventKind::NextInput; }
    [[nodiscard]] std::string ToString() const override { return "event next input"; }
    void AppendText(std::string& text) const override;
    IEntity* Entity;
};

class EventPassiveTrigger final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::PassiveTrigger; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Entity = nullptr;
};

class EventPosition final : public Event
{
public:
    // Parallel lists: entity i moved to position i and now faces target i (a few actors of a row: inline).
    using Entities = SmallVector<IEntity*, 4>;
    using Positions = SmallVector<Core::Position, 4>;
    EventPosition(Entities entity, Positions newPos, Entities target)
        : Entity(std::move(entity)), TargetEntity(std::move(target)), Position(std::move(newPos))
    {
    }
    [[nodiscard]] EventKind Kind() const override { return EventKind::Position; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    Entities Entity;
    Entities TargetEntity;
    Positions Position;
};

class EventProc final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::Proc; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* SrcEntity = nullptr;
    IEntity* Entity = nullptr;
    std::shared_ptr<IProcInstance> Proc;
    bool IsOn = false;
};

class EventProcUpdate final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::ProcUpdate; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Entity = nullptr;
    std::shared_ptr<IProcInstance> Proc;
    int Delta = 0;
};

class EventRepositionEnemies final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::RepositionEnemies; }
    [[nodiscard]] std::string ToString() const override { return "reposition enemies"; }
    void AppendText(std::string& text) const override { text += "reposition enemies"; }
};

// Results grouped by cut-scene key, keys in the order first used. Each list is shared with whoever stored it.
// The results filed under one cut-scene, and the cut-scenes of one event result in the order filed: short lists
// (one or two entries almost always), held inline.
using ResultList = SmallVector<std::shared_ptr<Result>, 4>;
using CutsceneResultMap = SmallVector<std::pair<std::string, std::shared_ptr<ResultList>>, 2>;

class EventResult final : public Event
{
public:
    explicit EventResult(Gmt::CCOTaskType taskType) : TaskType(taskType) {}
    [[nodiscard]] EventKind Kind() const override { return EventKind::Result; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    // An attack of a few hits with its splash and ricochet gives up to eight: inline.
    SmallVector<std::shared_ptr<Core::Result>, 8> Result;
    // Empty until a handler files results under a cut-scene.
    CutsceneResultMap CutsceneToResultMap;
    Gmt::CCOTaskType TaskType;
};

class EventSpawn final : public Event
{
public:
    EventSpawn(IEntity* entity, int maxActionPoints);
    [[nodiscard]] EventKind Kind() const override { return EventKind::Spawn; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Entity;
    int MaxActionPoints;
    // Per character (an actor has a few: inline).
    SmallVector<int, 4> MaxCaEnergyPerCharacter;
    SmallVector<int, 4> StartCaEnergyPerCharacter;
    SmallVector<int, 4> MaxObEnergyPerCharacter;
    SmallVector<int, 4> StartObEnergyPerCharacter;
};

class EventState final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::State; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Entity = nullptr;
    Gmt::CCOState State{};
    bool IsOn = false;
};

class EventStatUpdate final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::StatUpdate; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Entity = nullptr;
    int CharacterIndex = 0;
    int OldValue = 0;
    int NewValue = 0;
    StatUpdateType UpdateType = StatUpdateType::Update;
    Gmt::CCOCharacterStats WhichStatIsUpdated{};
};

class EventSwapCharacter final : public Event
{
public:
    EventSwapCharacter(IEntity* entity, const ICharacterEntity* old, const ICharacterEntity* newOne)
        : Entity(entity), Old(old), New(newOne)
    {
    }
    [[nodiscard]] EventKind Kind() const override { return EventKind::SwapCharacter; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Entity;
    const ICharacterEntity* Old;
    const ICharacterEntity* New;
};

class EventTurnSwitch final : public Event
{
public:
    [[nodiscard]] EventKind Kind() const override { return EventKind::TurnSwitch; }
    [[nodiscard]] std::string ToString() const override { return TextOf(*this); }
    void AppendText(std::string& text) const override;
    IEntity* Current = nullptr;
    // None for the first turn.
    IEntity* Old = nullptr;
};

} // namespace Ruvadi::Combat::Core
