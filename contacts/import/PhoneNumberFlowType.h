#pragma once
// Which phone-number flow runs: the onboarding's step picks New, Existing or Skip from the account; the settings
// screen's phone row runs SettingsUpdateNumberFlow. The values are the platform's.

#include <cstdint>
#include <string>

namespace Corvane::Platform::AddressBookImport::Internal
{

enum class PhoneNumberFlowType : std::int32_t
{
    Unset = 0,
    NewNumberFlow = 1,            // the account has no number
    ExistingNumberFlow = 2,       // a number, but the registration tutorial is not completed
    SkipFlow = 3,                 // nothing to do
    SettingsUpdateNumberFlow = 4, // the player changes the number from the settings screen
};

// "NewNumberFlow" ...; a value outside the list reads as its number.
[[nodiscard]] std::string PhoneNumberFlowTypeName(PhoneNumberFlowType type);

} // namespace Corvane::Platform::AddressBookImport::Internal
