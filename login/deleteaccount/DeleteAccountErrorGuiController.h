#pragma once
// The screen of every failure of the flow: its status says what went wrong, its message is logged as an error
// when it shows; contacting support or trying again later ends the flow with the status. Main thread.

#include "login/deleteaccount/DeleteAccountScreen.h"
#include "login/deleteaccount/DeleteAccountStatus.h"

namespace Corvane::Platform::DeleteAccount
{

class DeleteAccountErrorGuiController final : public DeleteAccountScreen
{
public:
    static constexpr const char* kName = "Error";

    Text deleteAccountErrorTitle;
    Text deleteAccountErrorDescription;
    Text deleteAccountErrorButtonContact;
    Text deleteAccountErrorButtonTryAgain;

    // Both callbacks get the screen's status.
    void Initialize(const ObjectLocator& locator, DeleteAccountStatus status, const std::string& message,
                    std::function<void(DeleteAccountStatus)> onContactSupport,
                    std::function<void(DeleteAccountStatus)> onTryAgainLater);

    void OnContactSupport();
    void OnTryAgainLater();
    [[nodiscard]] DeleteAccountStatus Status() const { return m_status; }

private:
    DeleteAccountStatus m_status = DeleteAccountStatus::Unset;
    std::function<void(DeleteAccountStatus)> _onContactSupport;
    std::function<void(DeleteAccountStatus)> _onTryAgainLater;
};

} // namespace Corvane::Platform::DeleteAccount
