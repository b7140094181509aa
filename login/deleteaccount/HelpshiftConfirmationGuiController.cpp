/*
 * Sets up the confirmation shown with a deletion's outcome, and passes the stored outcome or
 * language to the matching callback when a button is pressed.
 */
#include "login/deleteaccount/HelpshiftConfirmationGuiController.h"

#include "engine/GameObject.h"

#include <string>
#include <utility>

namespace Corvane::Platform::DeleteAccount
{

void HelpshiftConfirmationGuiController::Initialize(const ObjectLocator& locator, DeleteAccountLanguage language,
                                                    const std::string& confirmationEmail, bool hasAppleProvider,
                                                    DeleteAccountStatus outcome,
                                                    std::function<void(DeleteAccountStatus)> onContinue,
                                                    std::function<void(DeleteAccountLanguage)> onAppleRevoke)
{
    _languageEnum = language;
    m_outcome = outcome;
    _onContinue = std::move(onContinue);
    m_onAppleRevoke = std::move(onAppleRevoke);
    // Text arguments are strings, so the waiting time in hours is converted first; a text without
    // arguments gets an empty list.
    InitializeTexts(locator, {{&helpshiftConfirmationTitle, {}},
                              {&helpshiftConfirmationDescription, {confirmationEmail}},
                              {&helpshiftConfirmationNote, {std::to_string(HelpshiftWaitHours)}},
                              {&helpshiftConfirmationButtonOk, {}}});
    if (hasAppleProvider)
    {
        // The revoke label is initialised only when its button stays visible.
        InitializeTexts(locator, {{&helpshiftConfirmationRevokeButton, {}}});
    }
    else if (auto* button = helpshiftAppleRevokeButtonObject.Get())
    {
        // Without an Apple provider the button is disabled and its whole object hidden, label
        // included. Nothing here shows it again.
        button->SetInteractable(false);
        button->Owner().SetActive(false);
    }
}

void HelpshiftConfirmationGuiController::OnContinue()
{
    // An empty callback makes the press do nothing, where calling it would throw.
    if (_onContinue)
        _onContinue(m_outcome);
}

void HelpshiftConfirmationGuiController::OnAppleRevokeClicked()
{
    if (m_onAppleRevoke)
        m_onAppleRevoke(_languageEnum);
}

} // namespace Corvane::Platform::DeleteAccount
