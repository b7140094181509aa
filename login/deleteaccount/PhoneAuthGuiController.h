#pragma once
// The device-lock screen: going on runs the device-lock prompt and, when the player passes it, the deletion
// request; the input stays blocked until that request's reply has been handled, so a second press sends nothing.
// Cancelling ends the flow; "why we ask" opens the help centre's article. Main thread.

#include "login/deleteaccount/DeleteAccountLanguage.h"
#include "login/deleteaccount/DeleteAccountScreen.h"

namespace Corvane::Platform::DeleteAccount
{

class PhoneAuthGuiController final : public DeleteAccountScreen
{
public:
    static constexpr const char* kName = "Phone auth";

    Text phoneAuthTitle;
    Text phoneAuthDescription;
    Text phoneAuthLink;
    Text phoneAuthButtonContinue;
    Text phoneAuthButtonCancel;

    void Initialize(const ObjectLocator& locator, DeleteAccountLanguage language, StepFunction onContinue,
                    std::function<void()> onCancel, std::function<void(DeleteAccountLanguage)> onWhyWeAsk);

    void OnContinue();
    void OnCancel();
    void OnWhyWeAskThis();

private:
    DeleteAccountLanguage _languageEnum = DeleteAccountLanguage::English;
    StepFunction _onContinue;
    std::function<void()> _onCancel;
    std::function<void(DeleteAccountLanguage)> m_onWhyWeAsk;
};

} // namespace Corvane::Platform::DeleteAccount
