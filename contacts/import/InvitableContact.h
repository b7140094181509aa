#pragma once
// One contact as the server matched it: who it is on the phone, whether it plays this game, another of the
// maker's games or none, and whether the player has invited it already. Ordered by CompareTo: players of this
// game first, then players of other games, then the rest; newly signed-up ones first within a kind; then by name
// under the current culture's collation, ignoring case (names that differ only by case rank alike, so a stable
// sort keeps the server's order for them). A plain value.

#include "contacts/common/CultureCollator.h"
#include "contacts/import/ContactInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport
{

enum class ContactType : std::int32_t
{
    Unset = 0,
    NotGamePlayer = 1,
    OtherGamePlayer = 2,
    CallingGamePlayer = 3,
};

struct InvitableContact
{
    std::string ContactId;
    AddressBookImport::ContactMethod ContactMethod = AddressBookImport::ContactMethod::Unset;
    AddressBookImport::ContactType ContactType = AddressBookImport::ContactType::Unset;
    bool IsNewlySignedUp = false;
    std::string Name;
    std::vector<std::string> Emails;
    std::vector<std::string> PhoneNumbers;
    bool IsInvited = false;

    // < 0 when this one comes first, 0 when the two rank alike, > 0 otherwise.
    [[nodiscard]] int CompareTo(const InvitableContact& other) const;
    // The same with the names compared by a collator the caller keeps (a sort makes one for all its comparisons):
    // the current culture's, case ignored.
    [[nodiscard]] int CompareTo(const InvitableContact& other, const Internal::CultureCollator& names) const;
};

} // namespace Corvane::Platform::AddressBookImport
