#pragma once
// Names of server kill switches that the client tests. Fixed values; text keys and ids are case-sensitive and "{0}"
// marks a positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct KillSwitchConst
{
    static constexpr std::string_view TEST_KILLSWITCH = "test";
    static constexpr std::string_view HEROIC_CHOICE_KILLSWITCH = "heroic_choice";
};

} // namespace Ruvadi::Core::Constants
