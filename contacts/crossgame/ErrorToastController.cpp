/*
 * Sets up an error toast and, when asked, its timed close. Initialize hooks the callbacks and
 * fills the texts before the toast is opened; the open-complete event then starts
 * DismissInSeconds, whose scheduled action calls Close.
 */
#include "contacts/crossgame/ErrorToastController.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/LocalizedText.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

void ErrorToastController::Initialize(const ServiceLocator& serviceLocator, std::function<void()> onCloseComplete,
                                      std::string_view key, bool shouldAutoDismiss)
{
    InitializeFrom(serviceLocator);
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    // Counting from open-complete keeps the opening animation out of the wait. The listener has to
    // be in place before Open is called.
    if (shouldAutoDismiss)
        OnOpenComplete().AddListener(WhileAlive(*this, [](ErrorToastController& toast) { toast.DismissInSeconds(); }));
    if (auto* text = m_errorText.Get())
        text->InitializeWithKey(serviceLocator, key);
    if (auto* close = m_closeText.Get())
        close->Initialize(serviceLocator);
}

void ErrorToastController::DismissInSeconds()
{
    auto* scheduler = m_scheduler.Get();
    if (scheduler == nullptr)
    {
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel,
                                       "The error toast has no scheduler: it stays until it is closed");
        return;
    }
    // The action does nothing if the toast was closed and destroyed during the wait.
    scheduler
        ->RunActionInSeconds(m_secondsBeforeDismiss,
                             WhileAlive(*this, [](ErrorToastController& toast) { toast.Close(); }))
        .Dispose();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
