#pragma once
// Fixed texts and formats assembled in code. Fixed values; text keys and ids are case-sensitive and "{0}" marks a
// positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct TextConst
{
    static constexpr std::string_view EndLine = "\n";
    static constexpr std::string_view CampaignChapterFormat = "{0}_{1}";
    static constexpr std::string_view TeamUpIdFormat = "Current Team-up ID :\n{0}";
    static constexpr std::string_view TeamUpMemberInfoFormat = "{0} - {1}";
    static constexpr std::string_view TeamUpMemberHostIdentifer = " (HOST)";
    static constexpr std::string_view TeamUpMemberPlayerIdentifier = " - me";
};

} // namespace Ruvadi::Core::Constants
