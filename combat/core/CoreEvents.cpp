/*
 * Writes the trace lines of the engine's events and builds the two events whose constructors are
 * not inline. An event's ToString usually goes through TextOf, which hands a fresh string to the
 * event's AppendText; a caller that keeps its own buffer calls AppendText directly. The AppendText
 * bodies add to the end and leave what the string already holds, so several lines can share one
 * buffer. Null entities, procs and results add no text while the words around them stay, so a line
 * keeps its shape.
 */
#include "combat/core/CoreEvents.h"

#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/IConsumableInstance.h"
#include "combat/core/IEntity.h"
#include "combat/core/IProcInstance.h"
#include "combat/core/Result.h"
#include "protocol/runtime/EnumNames.h"

#include <charconv>

namespace Ruvadi::Combat::Core
{
namespace
{
// The texts are written straight into the caller's buffer: numbers by to_chars, enum values by their names (their
// decimal numbers when unnamed, as EnumText gives), names by reference.
void AppendNumber(std::string& text, long long value)
{
    // The longest long long, the minimum with its sign, takes 20 characters, so to_chars cannot
    // run out of room and its error code needs no check. It writes no terminating zero, hence the
    // append by pointer range.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, written.ptr);
}

template <class E> void AppendEnum(std::string& text, E value)
{
    const std::string_view name = ::Ruvadi::Protocol::EnumName(value);
    if (name.empty())
        AppendNumber(text, static_cast<long long>(value));
    else
        text += name;
}

// With no entity the punctuation of the caller remains: a health change from 10 to 7 then reads
// "health( 10->7)".
void AppendName(std::string& text, const IEntity* entity)
{
    if (entity != nullptr)
        text += entity->Name();
}

void AppendEntityText(std::string& text, const IEntity* entity)
{
    if (entity != nullptr)
        text += entity->ToString();
}

void AppendId(std::string& text, const IEntity* entity)
{
    if (entity != nullptr)
        AppendNumber(text, entity->Id());
}

void AppendPosition(std::string& text, const Position& position)
{
    text += "x:";
    AppendNumber(text, position.x);
    text += " y:";
    AppendNumber(text, position.y);
}
} // namespace

// Reached from AppendFixedText when the spare capacity is too small. The append may reallocate, so
// pointers and views into text taken before the call no longer hold.
void AppendGrowing(std::string& text, std::string_view more)
{
    text += more;
}

// Call this only for an event that overrides AppendText. The base AppendText calls ToString, so an
// event whose ToString is built on this function but which has no AppendText of its own would
// recurse without end.
std::string TextOf(const Event& e)
{
    std::string text;
    e.AppendText(text);
    return text;
}

// A value outside the three enumerators gives an empty string and not null, so EventStatUpdate can
// append the result without a test.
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
    std::string text;
    AppendStatusEffectText(text, effect);
    return text;
}

// Prints the oneof case alone and none of the effect's contents, so two effects of the same kind
// give the same line.
void AppendStatusEffectText(std::string& text, const Gmt::CombatCoreStatusEffect& effect)
{
    text += "statuseffect(";
    AppendEnum(text, effect.StatusEffectTypeCase());
    text += ')';
}

// The number after "CharId:" is the CharacterIndex field: index 1 with energy 50 ends in "CharId:1
// Energy:50)".
void EventCAEnergy::AppendText(std::string& text) const
{
    text += "CAEnergy(";
    AppendName(text, Entity);
    text += " CharId:";
    AppendNumber(text, CharacterIndex);
    text += " Energy:";
    AppendNumber(text, CharacterAbilityEnergy);
    text += ')';
}

void EventOBEnergy::AppendText(std::string& text) const
{
    text += "OBEnergy(";
    AppendName(text, Entity);
    text += " CharId:";
    AppendNumber(text, CharacterIndex);
    text += " Energy:";
    AppendNumber(text, OBEnergy);
    text += ')';
}

void EventCombatResolution::AppendText(std::string& text) const
{
    text += "winner(";
    AppendEnum(text, Winner);
    text += ')';
}

void EventConsumable::AppendText(std::string& text) const
{
    text += "consumable ";
    // Without an instance the line still reads "consumable", two spaces, "used".
    if (ConsumableUsed)
        text += ConsumableUsed->ToString();
    text += " used";
}

void EventDestroy::AppendText(std::string& text) const
{
    AppendFixedText(text, "destroyed ");
    AppendEntityText(text, Entity);
}

void EventHealth::AppendText(std::string& text) const
{
    text += "health(";
    AppendName(text, Entity);
    text += ' ';
    AppendNumber(text, OldHealth);
    text += "->";
    AppendNumber(text, Health);
    text += ')';
}

void EventShield::AppendText(std::string& text) const
{
    text += "shield(";
    AppendName(text, Entity);
    text += ' ';
    AppendNumber(text, OldShield);
    text += "->";
    AppendNumber(text, Shield);
    text += ')';
}

// Unlike the health and shield lines, this shows the change and then the health before it, with no
// arrow: a change of 5 on a health of 20 ends in "5 20)".
void EventHealthOverTime::AppendText(std::string& text) const
{
    text += "hot(";
    AppendName(text, Entity);
    text += ' ';
    AppendNumber(text, Change);
    text += ' ';
    AppendNumber(text, OldHealth);
    text += ')';
}

void EventInputAbilityUpdate::AppendText(std::string& text) const
{
    AppendFixedText(text, "updating player input ability status...");
}

// The argument order differs from the member order: waveCount comes second here but is stored in
// TotalWaveCount, the fifth member. Both counts are int, so swapping them at a call would compile
// silently.
EventNewWave::EventNewWave(int waveNumber, int waveCount, Gmt::CombatTeam whichTeam,
                           std::shared_ptr<const std::vector<Actor*>> actorBoard, Gmt::CombatObjective objective,
                           std::vector<std::shared_ptr<IConsumableInstance>> consumablesAvailable,
                           std::shared_ptr<EventInputAbilityUpdate> updatePlayer)
    : WaveNumber(waveNumber), WhichTeam(whichTeam), ActorBoard(std::move(actorBoard)), Objective(std::move(objective)),
      TotalWaveCount(waveCount), ConsumablesAvailable(std::move(consumablesAvailable)),
      UpdateEvent(std::move(updatePlayer))
{
}

void EventNewWave::AppendText(std::string& text) const
{
    text += "new wave(";
    AppendNumber(text, WaveNumber);
    text += ' ';
    AppendEnum(text, WhichTeam);
    text += ' ';
    // The board is read through the shared pointer when the text is made, so a text made after a
    // removal lists fewer ids. Ids 4 and 5 print as "4,5"; a null or empty board leaves two spaces
    // in a row.
    if (ActorBoard)
    {
        for (std::size_t i = 0; i < ActorBoard->size(); ++i)
        {
            if (i > 0)
                text += ',';
            AppendId(text, (*ActorBoard)[i]);
        }
    }
    text += ' ';
    AppendEnum(text, Objective.ObjectiveTypeCase());
    text += ')';
}

void EventNextInput::AppendText(std::string& text) const
{
    AppendFixedText(text, "event next input");
}

void EventPassiveTrigger::AppendText(std::string& text) const
{
    AppendFixedText(text, "passive trigger ");
    AppendEntityText(text, Entity);
}

// One event gives one line for each moved entity, each ending in a line break, the last included.
// The new facing target is not printed.
void EventPosition::AppendText(std::string& text) const
{
    for (std::size_t i = 0; i < Entity.size(); ++i)
    {
        text += "position change(";
        AppendEntityText(text, Entity[i]);
        text += '-';
        // Entity sets the number of lines; a shorter Position list leaves the coordinates out
        // instead of being read past its end.
        if (i < Position.size())
            AppendPosition(text, Position[i]);
        text += ") \n";
    }
}

// Names the bearer by id and the proc by its full text, with plus for on and minus for off.
// SrcEntity is not part of the line.
void EventProc::AppendText(std::string& text) const
{
    text += "proc(";
    AppendId(text, Entity);
    text += IsOn ? " + " : " - ";
    if (Proc)
        text += Proc->ToString();
    text += ')';
}

void EventProcUpdate::AppendText(std::string& text) const
{
    text += "proc(";
    AppendId(text, Entity);
    text += " update ";
    // Shows the proc's Name, where EventProc shows its ToString; the word "update" tells the two
    // lines apart.
    if (Proc)
        text += Proc->Name();
    text += ' ';
    AppendNumber(text, Delta);
    text += ')';
}

void EventResult::AppendText(std::string& text) const
{
    for (std::size_t i = 0; i < Result.size(); ++i)
    {
        // The break goes before every result but the first, so the text does not end in one. A
        // null result keeps its break and shows as an empty line; an event with no results adds
        // nothing.
        if (i > 0)
            text += '\n';
        if (Result[i])
            text += Result[i]->ToString();
    }
}

// Copies the energy limits and starting values out of the characters, so these numbers stay as
// they were at construction even if the stats change later. A null entity leaves the four lists
// empty.
EventSpawn::EventSpawn(IEntity* entity, int maxActionPoints) : Entity(entity), MaxActionPoints(maxActionPoints)
{
    if (entity == nullptr)
        return;
    const std::size_t count = entity->Characters().size();
    MaxCaEnergyPerCharacter.reserve(count);
    StartCaEnergyPerCharacter.reserve(count);
    MaxObEnergyPerCharacter.reserve(count);
    StartObEnergyPerCharacter.reserve(count);
    // The four lists grow together, so index i in each belongs to character i of the entity. Each
    // character is dereferenced and must not be null.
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

void EventSpawn::AppendText(std::string& text) const
{
    text += "spawn(";
    AppendEntityText(text, Entity);
    text += ')';
}

void EventState::AppendText(std::string& text) const
{
    text += "state(";
    AppendEntityText(text, Entity);
    text += IsOn ? " + " : " - ";
    AppendEnum(text, State);
    text += ')';
}

void EventStatUpdate::AppendText(std::string& text) const
{
    text += "stat ";
    // The qualifier is needed: inside the class, the member ToString() hides the namespace
    // function that takes a StatUpdateType.
    text += Core::ToString(UpdateType);
    text += ' ';
    AppendEnum(text, WhichStatIsUpdated);
    text += '(';
    AppendName(text, Entity);
    text += ' ';
    AppendNumber(text, CharacterIndex);
    text += ' ';
    AppendNumber(text, OldValue);
    text += "->";
    AppendNumber(text, NewValue);
    text += ')';
}

// Either character may be null: with no old one and a new one named B, entity 3 gives "swap
// character 3 (-B)".
void EventSwapCharacter::AppendText(std::string& text) const
{
    text += "swap character ";
    AppendId(text, Entity);
    text += " (";
    if (Old != nullptr)
        text += Old->Name();
    text += '-';
    if (New != nullptr)
        text += New->Name();
    text += ')';
}

// Only the actor whose turn begins is printed; Old is left out.
void EventTurnSwitch::AppendText(std::string& text) const
{
    text += "current turn actor(";
    AppendName(text, Current);
    text += ')';
}

} // namespace Ruvadi::Combat::Core
