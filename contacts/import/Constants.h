#pragma once
// Text keys that the contact-import library's code sets itself (looked up through its LocalizationManager).

namespace Corvane::Platform::AddressBookImport::Constants
{

struct StringKeys
{
    static constexpr const char* Ok = "abi_generic_ok";
    static constexpr const char* Continue = "abi_onboarding_generic_continue";
    static constexpr const char* Cancel = "abi_generic_cancel";
    static constexpr const char* ContactInviteGenericError = "generic_contact_invite_error_message";
    static constexpr const char* BadReceiverNameError = "inappropriate_receiver_name_error_message";
    static constexpr const char* GenericError = "abi_generic_error";
};

} // namespace Corvane::Platform::AddressBookImport::Constants
