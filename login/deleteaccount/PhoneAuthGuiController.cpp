/*
 * Stores the callbacks of the device-lock screen and forwards its three actions to them.
 * Initialize has to run first, since the callbacks start out empty and the handlers then have
 * nothing to call.
 */
#include "login/deleteaccount/PhoneAuthGuiController.h"

#include <utility>

namespace Corvane::Platform::DeleteAccount
{

void PhoneAuthGuiController::Initialize(const ObjectLocator& locator, DeleteAccountLanguage language,
                                        StepFunction onContinue, std::function<void()> onCancel,
                                        std::function<void(DeleteAccountLanguage)> onWhyWeAsk)
{
    _languageEnum = language;
    TakeInputEventService(locator);
    _onContinue = std::move(onContinue);
    _onCancel = std::move(onCancel);
    m_onWhyWeAsk = std::move(onWhyWeAsk);
    InitializeTexts(locator, {{&phoneAuthTitle, {}},
                              {&phoneAuthDescription, {}},
                              {&phoneAuthLink, {}},
                              {&phoneAuthButtonContinue, {}},
                              {&phoneAuthButtonCancel, {}}});
}

void PhoneAuthGuiController::OnContinue()
{
    // This handler goes through RunBlocked, unlike the other two, because its step waits for the
    // prompt and then for a reply, and must not start twice meanwhile.
    RunBlocked(_onContinue);
}

void PhoneAuthGuiController::OnCancel()
{
    // Calling an empty std::function would throw, hence the test.
    if (_onCancel)
        _onCancel();
}

void PhoneAuthGuiController::OnWhyWeAskThis()
{
    if (m_onWhyWeAsk)
        m_onWhyWeAsk(_languageEnum);
}

} // namespace Corvane::Platform::DeleteAccount
