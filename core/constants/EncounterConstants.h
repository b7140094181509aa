#pragma once
// Encounter defaults. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional placeholder.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Core::Constants
{

struct EncounterConstants
{
    static constexpr std::int32_t DefaultCR = 0;
    static constexpr std::string_view CrimeAbduction = "Abduction";
};

} // namespace Ruvadi::Core::Constants
