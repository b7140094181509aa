#include "contacts/import/PhoneNumberFlowType.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

std::string PhoneNumberFlowTypeName(PhoneNumberFlowType type)
{
    switch (type)
    {
    case PhoneNumberFlowType::Unset:
        return "Unset";
    case PhoneNumberFlowType::NewNumberFlow:
        return "NewNumberFlow";
    case PhoneNumberFlowType::ExistingNumberFlow:
        return "ExistingNumberFlow";
    case PhoneNumberFlowType::SkipFlow:
        return "SkipFlow";
    case PhoneNumberFlowType::SettingsUpdateNumberFlow:
        return "SettingsUpdateNumberFlow";
    }
    // A value from outside the list (a cast of a stored number) reads as its number, as the platform prints it.
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Corvane::Platform::AddressBookImport::Internal
