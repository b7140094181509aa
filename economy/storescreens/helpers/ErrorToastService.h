#pragma once
// The error toast box: the toast service with the text manager and the two error shortcuts (IErrorToastService).
// Layout documents place it as "ErrorToastService", with the fields of "ToastService". Main thread only.

#include "economy/storescreens/helpers/IErrorToastService.h"
#include "economy/storescreens/helpers/ToastService.h"

namespace Ruvadi::UI::Framework
{
class ITextManager;
}

namespace Corvane::Helper::Toasts
{

class ErrorToastService final : public ToastService, public IErrorToastService
{
public:
    using ToastService::Init;
    // The three outlive the service.
    void Init(const Ruvadi::UI::Framework::ITextManager& locManager, Scheduler::IScheduler& scheduleSys,
              ToastModalQueue::IToastModalQueue& modalQueue);
    void Dispose();

    void DisplayNotImplementedMessage() override;
    void DisplayError(const std::string& message, const std::string& noDupesId) override;

private:
    const Ruvadi::UI::Framework::ITextManager* m_textManager = nullptr;
};

} // namespace Corvane::Helper::Toasts
