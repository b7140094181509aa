#pragma once
// Text keys of map interaction notices. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional
// placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct MapInteractionNoticeLocsKeyConst
{
    static constexpr std::string_view QuestListFullHeaderKey = "UI.MapInteractionNotice.QuestListFullHeader";
    static constexpr std::string_view QuestListFullBodyKey = "UI.MapInteractionNotice.QuestListFullBody";
    static constexpr std::string_view MoveCloserHeaderKey = "UI.Map.Map_Controller.move_closer_text";
};

} // namespace Ruvadi::Core::Constants
