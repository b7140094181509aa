/*
 * Turns the enumerations of the text system into their member names, and a token's letter into its
 * type. The table names come from an array indexed by the enum's number, the other names from
 * comparing the value with each member. The returned views point at string literals, so they stay
 * valid for the whole run and can be kept or joined into keys. A number that matches no member
 * ends in OutOfRange, which throws, whereas TokenTypeFromLetter reports an unknown letter with an
 * empty result.
 */
#include "ui/framework/text/TextEnums.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

// Indexed by the number of the TableEnum member, so the order here has to follow the enum. A
// missing last name would still compile and leave an empty view at the end; one name too many
// would not compile. The names also serve as table keys and as part of the asset names to load.
constexpr std::array<std::string_view, kStandardTableCount> kTableNames = {
    "UI",
    "Cinematic",
    "CharacterInfo",
    "Campaign",
    "Player",
    "Incident",
    "Common",
    "Resource",
    "Task",
    "TutorialProto",
    "Toasts",
    "TeamUp",
    "Vault",
    "AwayMission",
    "Store",
    "CombatAbilities",
    "SuperheroTraining",
    "CombatCoreEquipable",
    "Combat",
    "RiftRescue",
    "CampaignChapter",
    "CampaignMission",
    "AvatarCollectable",
    "AltRealities",
    "CrimeType",
    "RuvadiPouLabel",
    "Errors",
    "HeroicChoice",
    "GearCategory",
};

// Being noreturn, it lets the functions below end in this call without a return statement after
// it.
[[noreturn]] void OutOfRange(std::string_view enumeration, int value)
{
    throw std::out_of_range(std::string(enumeration) + " has no member " + std::to_string(value));
}

} // namespace

namespace TextEnumHelper
{

std::string_view EnumToString(TableEnum value)
{
    // Compared as a signed int, so that a negative number is caught before it is turned into an
    // array index.
    const auto index = static_cast<int>(value);
    if (index < 0 || index >= kStandardTableCount)
    {
        OutOfRange("TableEnum", index);
    }
    return kTableNames[static_cast<std::size_t>(index)];
}

std::string_view EnumToString(TableCategories value)
{
    if (value == TableCategories::cinematics)
    {
        return "cinematics";
    }
    OutOfRange("TableCategories", static_cast<int>(value));
}

std::string_view EnumToString(CharacterFieldEnum value)
{
    // With no default case, the compiler can warn when a new member has no name here. A value cast
    // from a number outside the enum falls through to the throw.
    switch (value)
    {
    case CharacterFieldEnum::FullName:
        return "FullName";
    case CharacterFieldEnum::HeroName:
        return "HeroName";
    case CharacterFieldEnum::IdentityFull:
        return "IdentityFull";
    case CharacterFieldEnum::IdentityShort:
        return "IdentityShort";
    case CharacterFieldEnum::ShortSpecific:
        return "ShortSpecific";
    case CharacterFieldEnum::Bio:
        return "Bio";
    case CharacterFieldEnum::Pronouns:
        return "Pronouns";
    }
    OutOfRange("CharacterFieldEnum", static_cast<int>(value));
}

std::string_view EnumToString(PlayerFieldEnum value)
{
    switch (value)
    {
    case PlayerFieldEnum::Name:
        return "Name";
    case PlayerFieldEnum::Codename:
        return "Codename";
    case PlayerFieldEnum::Pronouns:
        return "Pronouns";
    }
    OutOfRange("PlayerFieldEnum", static_cast<int>(value));
}

std::string_view EnumToString(GeneralFieldEnum value)
{
    switch (value)
    {
    case GeneralFieldEnum::Name:
        return "Name";
    case GeneralFieldEnum::Description:
        return "Description";
    case GeneralFieldEnum::ShortDescription:
        return "ShortDescription";
    case GeneralFieldEnum::Gender:
        return "Gender";
    }
    OutOfRange("GeneralFieldEnum", static_cast<int>(value));
}

std::string_view EnumToString(TutorialFieldEnum value)
{
    switch (value)
    {
    case TutorialFieldEnum::Dialogue:
        return "Dialogue";
    case TutorialFieldEnum::Header:
        return "Header";
    case TutorialFieldEnum::Description:
        return "Description";
    }
    OutOfRange("TutorialFieldEnum", static_cast<int>(value));
}

std::string_view EnumToString(CampaignChapterFieldEnum value)
{
    switch (value)
    {
    case CampaignChapterFieldEnum::Title:
        return "Title";
    case CampaignChapterFieldEnum::Description:
        return "Description";
    }
    OutOfRange("CampaignChapterFieldEnum", static_cast<int>(value));
}

std::string_view EnumToString(HeroicChoiceFieldEnum value)
{
    switch (value)
    {
    case HeroicChoiceFieldEnum::Title:
        return "Title";
    case HeroicChoiceFieldEnum::MapDesc:
        return "MapDesc";
    case HeroicChoiceFieldEnum::CineDesc:
        return "CineDesc";
    case HeroicChoiceFieldEnum::ResolutionDesc:
        return "ResolutionDesc";
    }
    OutOfRange("HeroicChoiceFieldEnum", static_cast<int>(value));
}

} // namespace TextEnumHelper

std::optional<TokenTypeEnum> TokenTypeFromLetter(char letter)
{
    // The cast below is right for the letters let through here because the enum's values are the
    // character codes themselves. Upper case is refused: 'c' names a type, 'C' does not.
    if (letter < 'a' || letter > 'z' || letter == 'j' || letter == 'q')
    {
        return std::nullopt;
    }
    return static_cast<TokenTypeEnum>(letter);
}

} // namespace Ruvadi::UI::Framework::Text
