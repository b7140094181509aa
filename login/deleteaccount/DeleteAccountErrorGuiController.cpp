/*
 * Keeps a failure's status and hands it to whichever of two callbacks the player's press selects.
 * Initialize has to run before a press: until then the callbacks are empty, and a press on either
 * button does nothing.
 */
#include "login/deleteaccount/DeleteAccountErrorGuiController.h"

#include "login/gui/DeleteAccountLog.h"

#include <utility>

namespace Corvane::Platform::DeleteAccount
{

void DeleteAccountErrorGuiController::Initialize(const ObjectLocator& locator, DeleteAccountStatus status,
                                                 const std::string& message,
                                                 std::function<void(DeleteAccountStatus)> onContactSupport,
                                                 std::function<void(DeleteAccountStatus)> onTryAgainLater)
{
    // The message goes only to the log; the description below gets no arguments, so the server's
    // wording does not reach the screen's texts.
    GuiFrameworkCommon::DeleteAccountLog::Error(message);
    m_status = status;
    _onContactSupport = std::move(onContactSupport);
    _onTryAgainLater = std::move(onTryAgainLater);
    InitializeTexts(locator, {{&deleteAccountErrorTitle, {}},
                              {&deleteAccountErrorDescription, {}},
                              {&deleteAccountErrorButtonContact, {}},
                              {&deleteAccountErrorButtonTryAgain, {}}});
}

void DeleteAccountErrorGuiController::OnContactSupport()
{
    if (_onContactSupport)
        _onContactSupport(m_status);
}

void DeleteAccountErrorGuiController::OnTryAgainLater()
{
    if (_onTryAgainLater)
        _onTryAgainLater(m_status);
}

} // namespace Corvane::Platform::DeleteAccount
