#pragma once
// Saving a typed name as the account's full name, as both platform libraries' name dialogs do: the consents are sent
// as no change and the name as given. The answer is the text key of the toast to show, or empty when the server
// stored the name: "inappropriate_receiver_name_error_message" for ERROR_INAPPROPRIATE_NAME, and
// "generic_set_full_name_error_message" for any other result and for a failed request. Main thread only.
//
//     FullNameSave::Send(accountSettings, name).OnSucceeded([](const std::string& errorKey) { ... }).Dispose();

#include "platform/promises/Future.h"

#include <string>
#include <string_view>

namespace Corvane::Platform::SocialClientApis
{
class IAccountSettingsService;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class FullNameSave
{
public:
    static constexpr std::string_view SetFullNameGenericErrorKey = "generic_set_full_name_error_message";
    static constexpr std::string_view InappropriateFullNameErrorKey = "inappropriate_receiver_name_error_message";

    FullNameSave() = delete;

    // Always succeeds, with the toast's key (empty: the name is stored).
    [[nodiscard]] static Promises::Future<std::string> Send(SocialClientApis::IAccountSettingsService& service,
                                                            const std::string& fullName);
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::FullNameSave;
} // namespace Corvane::Platform::CrossGameSocial::Internal
