/*
 * Describes one character event as plain data (who, what happened, from which value to which) and
 * derives the headline and faction icon id from it. Each factory fills in the subject and numbers
 * first and then asks the lookups for the names, so the names are a snapshot taken when the event
 * is made. The lookups are passed in by the caller; the installed ones read the player, roster and
 * text managers at each call.
 */
#include "ui/screens/api/CharacterEventData.h"

#include "core/Singleton.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/TextTypes.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"

#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

// Keeps no data of its own, so the one shared instance follows whatever the managers hold at the
// moment of the call.
class InstalledLookups final : public ICharacterEventLookups
{
public:
    [[nodiscard]] std::string PlayerAlias() const override
    {
        return Core::Singleton<State::IPlayerManager>::Require().PlayerAlias();
    }
    [[nodiscard]] std::string PlayerCodename() const override
    {
        // A player without a codename yields an empty string, not an error.
        return Core::Singleton<State::IPlayerManager>::Require().PlayerCodename().value_or(std::string());
    }
    // Without a text for it, the roster's own name of the character.
    [[nodiscard]] std::string HeroName(std::string_view charId) const override
    {
        std::string name = Resolve(Framework::CharacterFieldEnum::HeroName, charId);
        if (!name.empty())
            return name;
        return Core::Singleton<State::IRosterManager>::Require().GetCharacterName(charId).value_or(std::string());
    }
    [[nodiscard]] std::string IdentityFull(std::string_view charId) const override
    {
        return Resolve(Framework::CharacterFieldEnum::IdentityFull, charId);
    }
    [[nodiscard]] std::vector<std::string> FactionIds(std::string_view charId) const override
    {
        // The roster may answer null, which becomes an empty list. The ids are copied out, so the
        // caller does not depend on the roster's storage.
        const auto* ids = Core::Singleton<State::IRosterManager>::Require().GetCharacterFactionIds(charId, nullptr);
        return ids != nullptr ? *ids : std::vector<std::string>();
    }

private:
    // A key the tables do not know shows nothing rather than the key itself.
    static std::string Resolve(Framework::CharacterFieldEnum field, std::string_view charId)
    {
        const auto* texts = Core::Singleton<Framework::ITextManager>::Get(); // Get: no tables, no names
        if (texts == nullptr || charId.empty())
            return {};
        std::string resolved;
        // The lookup takes two steps: field and id make a key, then the key is resolved. On
        // failure an empty string is returned whatever the call left in resolved.
        if (!texts->TryResolveString(texts->GetCharacterTextValueKey(field, charId), resolved))
            return {};
        return resolved;
    }
};

} // namespace

const ICharacterEventLookups& ICharacterEventLookups::Installed()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const InstalledLookups s_lookups;
    return s_lookups;
}

CharacterEventData CharacterEventData::PlayerLevelUpEvent(int from, int to, const ICharacterEventLookups& lookups)
{
    CharacterEventData data(Character::Player, Event::Level);
    data.From = from;
    data.To = to;
    data.SetNamesForPlayerEvent(lookups);
    return data;
}

CharacterEventData CharacterEventData::AllyUnlockEvent(std::string charId, const ICharacterEventLookups& lookups)
{
    CharacterEventData data(Character::Ally, Event::Unlock);
    data.CharId = std::move(charId);
    // Comes after CharId is set, because the name lookups read it from the event.
    data.SetNamesForAllyEvent(lookups);
    return data;
}

CharacterEventData CharacterEventData::AllyLevelUpEvent(std::string charId, int from, int to,
                                                        const ICharacterEventLookups& lookups)
{
    return AllyRiseEvent(Event::Level, std::move(charId), from, to, lookups);
}

CharacterEventData CharacterEventData::AllyAffinityUpEvent(std::string charId, int from, int to,
                                                           const ICharacterEventLookups& lookups)
{
    return AllyRiseEvent(Event::Affinity, std::move(charId), from, to, lookups);
}

// Shared by level and affinity rises, which differ in nothing but the event type. From and To are
// stored as given, without a check that To is the higher one.
CharacterEventData CharacterEventData::AllyRiseEvent(Event eventType, std::string charId, int from, int to,
                                                     const ICharacterEventLookups& lookups)
{
    CharacterEventData data(Character::Ally, eventType);
    data.CharId = std::move(charId);
    data.From = from;
    data.To = to;
    data.SetNamesForAllyEvent(lookups);
    return data;
}

void CharacterEventData::SetNamesForPlayerEvent(const ICharacterEventLookups& lookups)
{
    PrimaryName = lookups.PlayerAlias();
    SecondaryName = lookups.PlayerCodename();
}

void CharacterEventData::SetNamesForAllyEvent(const ICharacterEventLookups& lookups)
{
    PrimaryName = lookups.HeroName(CharId);
    SecondaryName = lookups.IdentityFull(CharId);
    // When both lookups give the same text, say "Nova" and "Nova", the second is dropped so that
    // the name is not shown twice.
    if (SecondaryName == PrimaryName)
        SecondaryName.clear();
}

// The player test comes first, so a player event reads "Level Up!" whatever its type. An ally's
// affinity rise is put together as "Ally " + "Affinity" + " Up!".
std::string CharacterEventData::GetNewsFlashLabelText() const
{
    if (CharacterType == Character::Player)
        return "Level Up!";
    if (EventType == Event::Unlock)
        return "Ally Unlocked!";
    std::string text = "Ally ";
    text += EventName(EventType);
    text += " Up!";
    return text;
}

std::optional<std::string> CharacterEventData::GetAllyFactionIconId(const ICharacterEventLookups& lookups) const
{
    if (CharacterType != Character::Ally)
        return std::nullopt;
    // The first faction alone decides: {"a", "b"} gives the icon of "a", and {"", "b"} gives none.
    const auto factions = lookups.FactionIds(CharId);
    if (factions.empty() || factions.front().empty())
        return std::nullopt;
    return Framework::UIAssetLoadHelper::GetFactionIconId(factions.front());
}

std::string_view CharacterEventData::CharacterName(Character character)
{
    return character == Character::Player ? "Player" : "Ally";
}

std::string_view CharacterEventData::EventName(Event event)
{
    switch (event)
    {
    case Event::Unlock:
        return "Unlock";
    case Event::Level:
        return "Level";
    case Event::Affinity:
        return "Affinity";
    }
    // Reached by a value outside the enumerators; with no default case, a compiler can still warn
    // about an enumerator left out above.
    return "Unknown";
}

} // namespace Ruvadi::UI::Screens
