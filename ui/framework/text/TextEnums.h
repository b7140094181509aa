#pragma once
// The enumerations of the text system: the standard tables, the folder of the other tables, the fields of entity
// texts (each value is the character code of the letter naming the field inside a token) and the token types.

#include "ui/framework/api/TextTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Ruvadi::UI::Framework::Text
{

using Framework::AwayMissionFieldEnum;
using Framework::CampaignChapterFieldEnum;
using Framework::CharacterFieldEnum;
using Framework::GeneralFieldEnum;
using Framework::HeroicChoiceFieldEnum;
using Framework::kStandardTableCount;
using Framework::PlayerFieldEnum;
using Framework::TableCategories;
using Framework::TableEnum;
using Framework::TextMetaData;
using Framework::TokenTypeEnum;
using Framework::TutorialFieldEnum;

// The member names. A value that is no member throws std::out_of_range.
namespace TextEnumHelper
{
[[nodiscard]] std::string_view EnumToString(TableEnum value);
[[nodiscard]] std::string_view EnumToString(TableCategories value);
[[nodiscard]] std::string_view EnumToString(CharacterFieldEnum value);
[[nodiscard]] std::string_view EnumToString(PlayerFieldEnum value);
[[nodiscard]] std::string_view EnumToString(GeneralFieldEnum value);
[[nodiscard]] std::string_view EnumToString(TutorialFieldEnum value);
[[nodiscard]] std::string_view EnumToString(CampaignChapterFieldEnum value);
[[nodiscard]] std::string_view EnumToString(HeroicChoiceFieldEnum value);
} // namespace TextEnumHelper

// The token type whose letter is `letter`, or nothing (j, q and every other character name no type).
[[nodiscard]] std::optional<TokenTypeEnum> TokenTypeFromLetter(char letter);

} // namespace Ruvadi::UI::Framework::Text
