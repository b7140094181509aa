/*
 * Adds error shortcuts with fixed priorities to the base toast service, which does the showing;
 * the text manager is borrowed from Init until Dispose.
 */
#include "economy/storescreens/helpers/ErrorToastService.h"

#include "ui/framework/api/ITextManager.h"

namespace Corvane::Helper::Toasts
{

void ErrorToastService::Init(const Ruvadi::UI::Framework::ITextManager& locManager, Scheduler::IScheduler& scheduleSys,
                             ToastModalQueue::IToastModalQueue& modalQueue)
{
    ToastService::Init(scheduleSys, modalQueue);
    m_textManager = &locManager;
}

void ErrorToastService::Dispose()
{
    ToastService::Dispose();
    m_textManager = nullptr;
}

void ErrorToastService::DisplayNotImplementedMessage()
{
    // With no text manager, as after Dispose or when only the base Init ran, the text key itself
    // is shown.
    const std::string text =
        m_textManager != nullptr ? m_textManager->GetString("error_not_implemented") : "error_not_implemented";
    DisplayMessage(text, ToastModalQueue::ToastModalQueuePriority::Default, std::string(), false);
}

void ErrorToastService::DisplayError(const std::string& message, const std::string& noDupesId)
{
    // The caller's noDupesId is passed on unchanged.
    DisplayMessage(message, ToastModalQueue::ToastModalQueuePriority::IgnoreStartupDelay, noDupesId, false);
}

} // namespace Corvane::Helper::Toasts
