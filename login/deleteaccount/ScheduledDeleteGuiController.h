#pragma once
// The closing screen of a deletion the service accepted: OK ends the flow with the outcome given. Main thread.

#include "login/deleteaccount/DeleteAccountScreen.h"
#include "login/deleteaccount/DeleteAccountStatus.h"

namespace Corvane::Platform::DeleteAccount
{

class ScheduledDeleteGuiController final : public DeleteAccountScreen
{
public:
    static constexpr const char* kName = "Scheduled delete";

    Text scheduledDeleteTitle;
    Text scheduledDeleteDescription;
    Text scheduledDeleteButtonOk;

    void Initialize(const ObjectLocator& locator, DeleteAccountStatus outcome,
                    std::function<void(DeleteAccountStatus)> onOk);

    void OnOK();

private:
    DeleteAccountStatus m_outcome = DeleteAccountStatus::Success;
    std::function<void(DeleteAccountStatus)> _onOk;
};

} // namespace Corvane::Platform::DeleteAccount
