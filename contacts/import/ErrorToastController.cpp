/*
 * Shows one line of error text and, if asked, closes itself after a delay. Initialize fills in the
 * text and hooks the open and close events, so it has to run before Open; the dismiss timer starts
 * from the open-complete event and ends in the same Close that the close control uses.
 */
#include "contacts/import/ErrorToastController.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void ErrorToastController::Initialize(GuiFrameworkCommon::InputEventService* inputEventService,
                                      std::function<void()> onCloseComplete, std::string localizedText,
                                      bool shouldAutoDismiss)
{
    GuiController::Initialize(inputEventService);
    // An empty function is not registered, since calling one would throw.
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    if (shouldAutoDismiss)
    {
        const auto self = Ruvadi::Engine::MakeWeakRef(this);
        // The delay counts from the end of opening and is read at that moment. With the default
        // 3.0 seconds and an opening that takes 0.5, Close is called about 3.5 seconds after Open.
        OnOpenComplete().AddListener(
            [self]
            {
                if (auto* toast = self.Get())
                    toast->DismissInSeconds(toast->m_secondsBeforeDismiss);
            });
    }
    if (auto* text = m_errorText.Get())
        text->SetText(std::move(localizedText));
}

void ErrorToastController::LocalizeCloseText(GuiFrameworkCommon::LocalizationManager* texts)
{
    if (auto* label = m_closeText.Get())
        label->Initialize(texts, {});
}

std::string ErrorToastController::Text() const
{
    const auto* text = m_errorText.Get();
    return text != nullptr ? text->GetText() : std::string();
}

// Without a scheduler no timer starts and the toast stays until something else closes it. The
// action holds a weak reference because the toast may be closed and destroyed before the time is
// up.
void ErrorToastController::DismissInSeconds(float seconds)
{
    auto* scheduler = m_scheduler.Get();
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    if (scheduler == nullptr)
        return;
    scheduler
        ->RunActionInSeconds(seconds,
                             [self]
                             {
                                 if (auto* toast = self.Get())
                                     toast->Close();
                             })
        .Dispose();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
