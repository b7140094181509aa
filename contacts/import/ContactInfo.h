#pragma once
// One contact of the phone's address book as the contact-import library keeps it: a name and its e-mail addresses
// and phone numbers, with the id the server knows it by and the way it can be invited, both derived from the
// lists. A plain value (copies share nothing).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport
{

// How a contact can be invited (the library's own values, not the wire's).
enum class ContactMethod : std::int32_t
{
    Unset = 0,
    Sms = 1,
    Email = 2,
    Multiple = 3,
};

class ContactInfo
{
public:
    std::string Name;
    std::vector<std::string> Emails;
    std::vector<std::string> PhoneNumbers;

    ContactInfo() = default;
    ContactInfo(std::string name, std::vector<std::string> emails, std::vector<std::string> phoneNumbers)
        : Name(std::move(name)), Emails(std::move(emails)), PhoneNumbers(std::move(phoneNumbers))
    {
    }

    // The least e-mail address, else the least phone number, else "": least under one fixed collation (ICU's root
    // collation) whatever the device's language, so that one contact keeps one id on every device. Computed on the
    // first read, then kept; change the lists before the first read.
    [[nodiscard]] const std::string& ContactId() const;
    // Unset without entries; Email or Sms for a single address or number; Multiple for two entries or more.
    [[nodiscard]] ContactMethod GetContactMethod() const;

private:
    mutable std::optional<std::string> m_contactId;
};

} // namespace Corvane::Platform::AddressBookImport
