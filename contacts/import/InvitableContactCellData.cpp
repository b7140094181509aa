#include "contacts/import/InvitableContactCellData.h"

#include "contacts/common/InvariantCase.h"
#include "contacts/common/RtlExt.h"
#include "contacts/common/TextElements.h"
#include "contacts/common/Utf16.h"
#include "contacts/import/AbiLog.h"
#include "login/gui/LocalizationManager.h"
#include "platform/debugging/Assert.h"

#include <algorithm>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using Debugging::Assert;

std::string TypeName(ContactType type)
{
    return std::to_string(static_cast<int>(type));
}

// C0 and C1 controls: an address book may carry a tab or a line break inside a name.
constexpr bool IsControl(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
}

// What draws as nothing at the edge of a name: controls, Unicode's white space, the zero-width space, joiners (an
// emoji sequence whose emoji were removed leaves its joiners) and the byte-order mark that pasted text may carry.
// All of them lie in the Basic Multilingual Plane.
constexpr bool IsBlank(char16_t unit)
{
    return IsControl(unit) || unit == 0x20 || unit == 0xA0 || unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200D) ||
           unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F || unit == 0x2060 || unit == 0x3000 ||
           unit == 0xFEFF;
}

// The name as a row shows it: without its surrogate code units (characters beyond the Basic Multilingual Plane, most
// emoji, go), each control read as a space so that a line break cannot add a line, and without blanks at either
// end, which the removed characters often leave ("<emoji> Hana" is "Hana", not " Hana").
std::string ShownName(std::string_view name)
{
    std::u16string units = Utf16::FromUtf8(name);
    std::erase_if(units, [](char16_t unit) { return Utf16::IsSurrogate(unit); });
    std::replace_if(units.begin(), units.end(), IsControl, u' ');
    const auto first = std::find_if_not(units.begin(), units.end(), IsBlank);
    const auto last = std::find_if_not(units.rbegin(), std::make_reverse_iterator(first), IsBlank).base();
    return Utf16::ToUtf8(std::u16string(first, last));
}

} // namespace

InvitableContactCellData::InvitableContactCellData(InvitableContact invitableContact, InviteAction onGameInvite,
                                                   InviteAction onFriendInvite,
                                                   const GuiFrameworkCommon::LocalizationManager* localizationManager)
    : m_contact(std::move(invitableContact)), m_onGameInvite(std::move(onGameInvite)),
      m_onFriendInvite(std::move(onFriendInvite)), m_localizationManager(localizationManager)
{
    m_searchForms.reserve(1 + m_contact.Emails.size() + m_contact.PhoneNumbers.size());
    m_searchForms.push_back(InvariantCase::Fold(m_contact.Name));
    for (const auto& email : m_contact.Emails)
        m_searchForms.push_back(InvariantCase::Fold(email));
    for (const auto& number : m_contact.PhoneNumbers)
        m_searchForms.push_back(InvariantCase::Fold(number));
}

std::string InvitableContactCellData::Localize(std::string_view key) const
{
    return m_localizationManager != nullptr ? m_localizationManager->Localize(key) : std::string();
}

std::function<void()> InvitableContactCellData::OnClickInvite() const
{
    switch (m_contact.ContactType)
    {
    case ContactType::CallingGamePlayer:
        return [callback = m_onFriendInvite, contact = m_contact]
        {
            if (callback)
                callback(contact);
        };
    case ContactType::NotGamePlayer:
    case ContactType::OtherGamePlayer:
        return [callback = m_onGameInvite, contact = m_contact]
        {
            if (callback)
                callback(contact);
        };
    default:
        Assert::Fail("Unexpected contact type {0}", TypeName(m_contact.ContactType));
        return [] {
        };
    }
}

const std::string& InvitableContactCellData::DisplayName() const
{
    if (!m_displayName)
    {
        std::string name = ShownName(m_contact.Name);
        if (RtlExt::IsRtl(name))
            RtlExt::RtlFix(name);
        m_displayName = std::move(name);
    }
    return *m_displayName;
}

std::string InvitableContactCellData::ContactLetter() const
{
    for (std::string& element : TextElements::Split(m_contact.Name))
    {
        const std::u16string units = Utf16::FromUtf8(element);
        if (!units.empty() && !IsBlank(units.front()))
            return std::move(element);
    }
    return {};
}

std::string InvitableContactCellData::DisplayContactMethod() const
{
    // The contact is named by a short hash of its id: the id is an address or a number.
    switch (m_contact.ContactMethod)
    {
    case ContactMethod::Sms:
        Assert::That(!m_contact.PhoneNumbers.empty(), "Contact with id {0} has contact method SMS but no phone",
                     ShortHashForLog(m_contact.ContactId));
        return m_contact.PhoneNumbers.empty() ? std::string() : m_contact.PhoneNumbers.front();
    case ContactMethod::Email:
        Assert::That(!m_contact.Emails.empty(), "Contact with id {0} has contact method email but no emails",
                     ShortHashForLog(m_contact.ContactId));
        return m_contact.Emails.empty() ? std::string() : m_contact.Emails.front();
    case ContactMethod::Multiple:
        return Localize(MultipleContactMethodKey);
    default:
        Assert::Fail("Missing or unrecognized contact method for a contact.");
        return {};
    }
}

std::string InvitableContactCellData::InviteText() const
{
    std::string_view key;
    switch (m_contact.ContactType)
    {
    case ContactType::NotGamePlayer:
    case ContactType::OtherGamePlayer:
        key = m_contact.IsInvited ? NotGamePlayerInvitedKey : NotGamePlayerInviteKey;
        break;
    case ContactType::CallingGamePlayer:
        key = m_contact.IsInvited ? CallingGamePlayerInvitedKey : CallingGamePlayerInviteKey;
        break;
    default:
        Assert::Fail("Unexpected contact type {0}", TypeName(m_contact.ContactType));
        return {};
    }
    return InvariantCase::ToUpper(Localize(key));
}

bool InvitableContactCellData::MatchesSearchString(std::string_view searchString) const
{
    return MatchesFoldedSearchString(InvariantCase::Fold(searchString));
}

bool InvitableContactCellData::MatchesFoldedSearchString(std::u16string_view foldedSearch) const
{
    return std::any_of(m_searchForms.begin(), m_searchForms.end(),
                       [foldedSearch](const std::u16string& form)
                       { return InvariantCase::ContainsFolded(form, foldedSearch); });
}

} // namespace Corvane::Platform::AddressBookImport::Internal
