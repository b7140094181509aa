#pragma once
// One event of the player or a hero that the character event popup announces: a level-up of the player, or a hero
// unlocked, levelled up or ranked up (shown as an affinity rise). Built only by its four factories, which look the
// names up once, so the popup shows the names the event was made with. Also sent on its own StaticCh when the popup
// starts, for what caches hero data (the screens, the combat line-up of folders built before this one, which is why
// the record sits in the api; its factories are defined in ruvadi_ui_screens). Main thread only.
//
//     const auto event = CharacterEventData::AllyLevelUpEvent("hero_vexa", 4, 5);
//     label->SetText(event.GetNewsFlashLabelText(), {});

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Screens
{

// Where the factories find the names and factions; the installed services unless a caller hands in its own.
class ICharacterEventLookups
{
public:
    virtual ~ICharacterEventLookups() = default;
    [[nodiscard]] virtual std::string PlayerAlias() const = 0;
    [[nodiscard]] virtual std::string PlayerCodename() const = 0;
    // The resolved hero name and full identity of a playable character; empty when unknown.
    [[nodiscard]] virtual std::string HeroName(std::string_view charId) const = 0;
    [[nodiscard]] virtual std::string IdentityFull(std::string_view charId) const = 0;
    // The hero's faction ids; none for an unknown hero.
    [[nodiscard]] virtual std::vector<std::string> FactionIds(std::string_view charId) const = 0;

    // The player, text and roster managers of the locator; without a text manager no text resolves.
    [[nodiscard]] static const ICharacterEventLookups& Installed();
};

class CharacterEventData
{
public:
    enum class Character : std::int32_t
    {
        Player = 0,
        Ally = 1,
    };
    enum class Event : std::int32_t
    {
        Unlock = 0,
        Level = 1,
        Affinity = 2,
    };

    [[nodiscard]] static CharacterEventData
    PlayerLevelUpEvent(int from, int to, const ICharacterEventLookups& lookups = ICharacterEventLookups::Installed());
    [[nodiscard]] static CharacterEventData
    AllyUnlockEvent(std::string charId, const ICharacterEventLookups& lookups = ICharacterEventLookups::Installed());
    [[nodiscard]] static CharacterEventData
    AllyLevelUpEvent(std::string charId, int from, int to,
                     const ICharacterEventLookups& lookups = ICharacterEventLookups::Installed());
    [[nodiscard]] static CharacterEventData
    AllyAffinityUpEvent(std::string charId, int from, int to,
                        const ICharacterEventLookups& lookups = ICharacterEventLookups::Installed());

    // "Level Up!" for the player, "Ally Unlocked!", "Ally Level Up!" or "Ally Affinity Up!" for a hero: fixed
    // texts, not looked up in the text tables.
    [[nodiscard]] std::string GetNewsFlashLabelText() const;
    // The icon id of the hero's first faction; none for the player or a hero without factions.
    [[nodiscard]] std::optional<std::string>
    GetAllyFactionIconId(const ICharacterEventLookups& lookups = ICharacterEventLookups::Installed()) const;

    [[nodiscard]] static std::string_view CharacterName(Character character);
    [[nodiscard]] static std::string_view EventName(Event event);

    Character CharacterType = Character::Player;
    Event EventType = Event::Level;
    std::string CharId;
    std::string PrimaryName;
    std::string SecondaryName; // empty when it would repeat the primary name
    int From = 0;
    int To = 0;

private:
    CharacterEventData(Character character, Event event) : CharacterType(character), EventType(event) {}
    void SetNamesForPlayerEvent(const ICharacterEventLookups& lookups);
    void SetNamesForAllyEvent(const ICharacterEventLookups& lookups);
    // A hero's level or rank rise, from one value to another.
    [[nodiscard]] static CharacterEventData AllyRiseEvent(Event eventType, std::string charId, int from, int to,
                                                          const ICharacterEventLookups& lookups);
};

} // namespace Ruvadi::UI::Screens
