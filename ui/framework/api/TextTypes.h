#pragma once
// The plain types of the text system that callers pass through the text manager's interface: the standard tables,
// the folder of the other tables, the fields of entity texts (each value is the character code of the letter naming
// the field inside a token), the token types and an entry's metadata.

#include <cstdint>
#include <optional>
#include <string>

namespace Ruvadi::UI::Framework
{

enum class TableEnum : std::int32_t
{
    UI = 0,
    Cinematic = 1,
    CharacterInfo = 2,
    Campaign = 3,
    Player = 4,
    Incident = 5,
    Common = 6,
    Resource = 7,
    Task = 8,
    TutorialProto = 9,
    Toasts = 10,
    TeamUp = 11,
    Vault = 12,
    AwayMission = 13,
    Store = 14,
    CombatAbilities = 15,
    SuperheroTraining = 16,
    CombatCoreEquipable = 17,
    Combat = 18,
    RiftRescue = 19,
    CampaignChapter = 20,
    CampaignMission = 21,
    AvatarCollectable = 22,
    AltRealities = 23,
    CrimeType = 24,
    RuvadiPouLabel = 25,
    Errors = 26,
    HeroicChoice = 27,
    GearCategory = 28,
};
inline constexpr int kStandardTableCount = 29;

enum class TableCategories : std::int32_t
{
    cinematics = 0,
};

enum class CharacterFieldEnum : std::int32_t
{
    FullName = 'n',
    HeroName = 'h',
    IdentityFull = 'i',
    IdentityShort = 's',
    ShortSpecific = 't',
    Bio = 'b',
    Pronouns = 'p',
};

enum class PlayerFieldEnum : std::int32_t
{
    Name = 'n',
    Codename = 'c',
    Pronouns = 'p',
};

enum class GeneralFieldEnum : std::int32_t
{
    Name = 'n',
    Description = 'd',
    ShortDescription = 's',
    Gender = 'g',
};

enum class TutorialFieldEnum : std::int32_t
{
    Dialogue = 'd',
    Header = 'h',
    Description = 'p',
};

enum class CampaignChapterFieldEnum : std::int32_t
{
    Title = 't',
    Description = 'd',
};

enum class HeroicChoiceFieldEnum : std::int32_t
{
    Title = 't',
    MapDesc = 'd',
    CineDesc = 'c',
    ResolutionDesc = 'r',
};

enum class AwayMissionFieldEnum : std::int32_t
{
    Name = 'n',
    Description = 'd',
};

enum class TokenTypeEnum : std::int32_t
{
    AwayMission = 'a',
    Faction = 'b',
    Character = 'c',
    String = 'd',
    Equipables = 'e',
    Effect = 'f',
    GearCategory = 'g',
    ShotItem = 'h',
    VaultItem = 'i',
    Task = 'k',
    AltRealities = 'l',
    CampaignChapter = 'm',
    Number = 'n',
    CombatAbilities = 'o',
    Player = 'p',
    Resource = 'r',
    Target = 's',
    Trait = 't',
    Plurality = 'u',
    VaultType = 'v',
    TaskType = 'w',
    Filter = 'x',
    CrimeType = 'y',
    RuvadiPouLabel = 'z',
};

struct TextMetaData
{
    std::optional<std::string> Context; // a note for translators; null when none was written
    std::int32_t Gender = 0;            // grammatical gender, a 0-based index into a token's gender forms
};

} // namespace Ruvadi::UI::Framework
