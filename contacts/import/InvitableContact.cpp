/*
 * Ranks two contacts by kind, then by newly signed-up, then by name, a later key counting only
 * when the earlier ones tie. The one-argument comparison borrows the calling thread's kept
 * collator and leaves the rules to the two-argument one.
 */
#include "contacts/import/InvitableContact.h"

#include "contacts/common/CultureCollator.h"
#include "contacts/common/CultureInfo.h"

#include <optional>
#include <string>

namespace Corvane::Platform::AddressBookImport
{

namespace
{

// The collator of the current culture, made again only when the culture changes.
const Internal::CultureCollator& CurrentCollator()
{
    // Kept per thread, so no lock is needed. A later call under another culture replaces the
    // collator behind references already handed out.
    thread_local std::string cultureName;
    thread_local std::optional<Internal::CultureCollator> collator;
    const auto culture = Internal::CultureInfo::CurrentUICulture();
    if (!collator || culture.Name() != cultureName)
    {
        collator = Internal::CultureCollator::ForCulture(culture, Internal::CultureCollator::Case::Ignored);
        cultureName = culture.Name();
    }
    return *collator;
}

} // namespace

int InvitableContact::CompareTo(const InvitableContact& other) const
{
    return CompareTo(other, CurrentCollator());
}

int InvitableContact::CompareTo(const InvitableContact& other, const Internal::CultureCollator& names) const
{
    // The larger enum value comes first: CallingGamePlayer (3) against OtherGamePlayer (2) gives
    // -1, and Unset (0) ranks last.
    if (ContactType != other.ContactType)
        return ContactType > other.ContactType ? -1 : 1;
    if (IsNewlySignedUp != other.IsNewlySignedUp)
        return IsNewlySignedUp ? -1 : 1;
    return names.Compare(Name, other.Name);
}

} // namespace Corvane::Platform::AddressBookImport
