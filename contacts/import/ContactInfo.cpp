/*
 * Derives a contact's id and invitation method from its two lists, with e-mail addresses taking
 * precedence for the id.
 */
#include "contacts/import/ContactInfo.h"

#include "contacts/common/CultureCollator.h"

namespace Corvane::Platform::AddressBookImport
{
const std::string& ContactInfo::ContactId() const
{
    if (!m_contactId)
    {
        // One collator for the process: the root order is the same everywhere.
        static const auto root = Internal::CultureCollator::Root();
        m_contactId = !Emails.empty() ? root.Least(Emails) : root.Least(PhoneNumbers);
    }
    return *m_contactId;
}

ContactMethod ContactInfo::GetContactMethod() const
{
    // Counts entries, not distinct ones: one address with one number, or the same number listed
    // twice, gives Multiple.
    const auto count = Emails.size() + PhoneNumbers.size();
    if (count == 0)
        return ContactMethod::Unset;
    if (count == 1)
        return Emails.empty() ? ContactMethod::Sms : ContactMethod::Email;
    return ContactMethod::Multiple;
}

} // namespace Corvane::Platform::AddressBookImport
