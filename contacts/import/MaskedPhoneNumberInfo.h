#pragma once
// A phone number already attached to the player's account, as the account service shows it: the account contact's
// id (which an update names to replace that number) and the number partly hidden ("***1234"). The masked text is
// what the screens and the road may show; the full number never reaches the client.

#include <string>

namespace Corvane::Platform::AddressBookImport::Internal
{

struct MaskedPhoneNumberInfo
{
    std::string Id;
    std::string MaskedPhoneNumber;

    friend bool operator==(const MaskedPhoneNumberInfo&, const MaskedPhoneNumberInfo&) = default;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
