/*
 * Builds the invitation text by appending localized parts to one MessageText in a fixed order. The
 * chosen method and the raw flag are settled once at the start, and KeyFor turns them and a part's
 * name into the key for each lookup. The result reads as paragraphs split by blank lines:
 * greeting, body, referral code and link together, conclusion.
 */
#include "contacts/import/ContactInviteMessageBuilder.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/ILocaleService.h"
#include "login/gui/LocalizationManager.h"
#include "platform/debugging/Assert.h"

#include <array>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

// Accumulates the message while holding the method and raw flag, so that every part is looked up
// with the same prefix and suffix.
class MessageText
{
public:
    MessageText(const GuiFrameworkCommon::LocalizationManager* texts, ContactMethod method, bool raw)
        : m_texts(texts), m_method(method), m_raw(raw)
    {
    }
    void Append(std::string_view part, std::span<const std::string> args)
    {
        // Without a LocalizationManager the part adds nothing; the separators from AppendRaw do
        // not depend on it.
        if (m_texts != nullptr)
            m_text += m_texts->LocalizeFormat(ContactInviteMessageBuilder::KeyFor(m_method, part, m_raw), args);
    }
    void AppendPlain(std::string_view part)
    {
        if (m_texts != nullptr)
            m_text += m_texts->Localize(ContactInviteMessageBuilder::KeyFor(m_method, part, m_raw));
    }
    void AppendRaw(std::string_view text) { m_text += text; }
    // Moves the text out, so call it once, after the last part.
    [[nodiscard]] std::string Take() { return std::move(m_text); }

private:
    // Borrowed and possibly null; it has to outlive this object, which lives only for one build.
    const GuiFrameworkCommon::LocalizationManager* m_texts;
    ContactMethod m_method;
    bool m_raw;
    std::string m_text;
};

void AppendGreeting(MessageText& text, const InvitableContact& contact)
{
    text.Append(ContactInviteMessageBuilder::GreetingKey, std::array{contact.Name});
    text.AppendRaw("\n\n");
}

void AppendBody(MessageText& text, const std::string& senderName, const std::string& translatedAppTitle)
{
    // The order is part of the contract with the translated texts: the sender is the first
    // argument, the game's title the second.
    text.Append(ContactInviteMessageBuilder::BodyKey, std::array{senderName, translatedAppTitle});
    text.AppendRaw("\n\n");
}

void TryAppendReferralCode(MessageText& text, const std::string& referralCode)
{
    // Returning early also leaves out the trailing space, so without a code the paragraph starts
    // directly with the link.
    if (referralCode.empty())
        return;
    text.Append(ContactInviteMessageBuilder::ReferralCodeKey, std::array{referralCode});
    text.AppendRaw(" ");
}

void AppendReferralText(MessageText& text, const std::string& referralCode, const std::string& referralLink,
                        const std::string& appStoreLink)
{
    TryAppendReferralCode(text, referralCode);
    // The link part is always appended; an empty referral link puts the store link in as its
    // argument.
    text.Append(ContactInviteMessageBuilder::ReferralLinkKey,
                std::array{referralLink.empty() ? appStoreLink : referralLink});
    text.AppendRaw("\n\n");
}

void AppendConclusion(MessageText& text)
{
    text.AppendPlain(ContactInviteMessageBuilder::ConclusionKey);
}

} // namespace

std::string ContactInviteMessageBuilder::KeyFor(ContactMethod method, std::string_view part, bool raw)
{
    // Anything but Email takes the "sms_" prefix, so the builder rejects other methods beforehand.
    // Email with the body part and raw gives "email_contact_invite_preview_body_raw".
    std::string key = method == ContactMethod::Email ? "email_" : "sms_";
    key += part;
    if (raw)
        key += "_raw";
    return key;
}

std::string ContactInviteMessageBuilder::BuildContactInviteMessage(
    ServiceLocator& serviceLocator, const InvitableContact& contact, ContactMethod selectedMethod,
    const std::string& senderName, const std::string& appStoreLink, const std::string& translatedAppTitle,
    const std::string& referralCode, const std::string& referralLink, bool shownOutsideGame)
{
    // Multiple and Unset say nothing about which app will carry the text, so the caller must have
    // settled on one method by now.
    if (selectedMethod != ContactMethod::Sms && selectedMethod != ContactMethod::Email)
    {
        Debugging::Assert::Fail("Can only build a referral message for sms or email.");
        return {};
    }
    // May be absent; the language then counts as not Thai and the plain keys are used.
    const auto* locale = serviceLocator.TryGet<ILocaleService>();
    // Thai text that another app of the phone shows takes the raw keys; the preview inside the game the plain ones.
    const bool raw =
        shownOutsideGame && locale != nullptr && locale->Language() == Ruvadi::Engine::SystemLanguage::Thai;
    MessageText text(serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>(), selectedMethod, raw);
    AppendGreeting(text, contact);
    AppendBody(text, senderName, translatedAppTitle);
    AppendReferralText(text, referralCode, referralLink, appStoreLink);
    AppendConclusion(text);
    return text.Take();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
