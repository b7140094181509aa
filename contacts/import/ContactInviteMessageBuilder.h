#pragma once
// The text of an SMS or e-mail invitation: a greeting naming the contact, the body naming the sender and the game,
// the referral code (only when there is one), the referral link (or the store page without one) and a conclusion,
// each from its key of the library's texts ("sms_..." or "email_...", with "_raw" for Thai when the text leaves
// the game for another app of the phone). Main thread only (it reads the screen's texts).
//
//     const std::string text = ContactInviteMessageBuilder::BuildContactInviteMessage(
//         locator, contact, ContactMethod::Sms, fullName, appInfo.GetApplicationUrl(), appInfo.TranslatedAppTitle,
//         referralCode, referralLink, true);

#include "contacts/import/InvitableContact.h"

#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class ContactInviteMessageBuilder
{
public:
    ContactInviteMessageBuilder() = delete;

    // The part names after the method's prefix (and before "_raw").
    static constexpr std::string_view GreetingKey = "contact_invite_preview_greeting";
    static constexpr std::string_view BodyKey = "contact_invite_preview_body";
    static constexpr std::string_view ReferralCodeKey = "contact_invite_referral_text";
    static constexpr std::string_view ReferralLinkKey = "contact_invite_referral_link";
    static constexpr std::string_view ConclusionKey = "contact_invite_referral_conclusion";

    // Only Sms and Email build a text; any other method reports and builds "".
    [[nodiscard]] static std::string
    BuildContactInviteMessage(ServiceLocator& serviceLocator, const InvitableContact& contact,
                              ContactMethod selectedMethod, const std::string& senderName,
                              const std::string& appStoreLink, const std::string& translatedAppTitle,
                              const std::string& referralCode, const std::string& referralLink, bool shownOutsideGame);
    // The key of a part: "email_" or "sms_", the part, then "_raw" when raw.
    [[nodiscard]] static std::string KeyFor(ContactMethod method, std::string_view part, bool raw);
};

} // namespace Corvane::Platform::AddressBookImport::Internal
