#include "contacts/import/InvitableContactCellData.h"

#include "contacts/common/InvariantCase.h"
#include "contacts/common/RtlExt.h"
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

// The name without its surrogate code units: characters beyond the Basic Multilingual Plane (most emoji) go.
std::string WithoutSurrogates(std::string_view name)
{
    std::u16string units = Utf16::FromUtf8(name);
    std::erase_if(units, [](char16_t unit) { return Utf16::IsSurrogate(unit); });
    return Utf16::ToUtf8(units);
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
        std::string name = WithoutSurrogates(m_contact.Name);
        if (RtlExt::IsRtl(name))
            RtlExt::RtlFix(name);
        m_displayName = std::move(name);
    }
    return *m_displayName;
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
