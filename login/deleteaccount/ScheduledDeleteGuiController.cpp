/*
 * Keeps the outcome handed to Initialize and passes it on unchanged when OK is pressed; the screen
 * decides nothing itself.
 */
#include "login/deleteaccount/ScheduledDeleteGuiController.h"

#include <utility>

namespace Corvane::Platform::DeleteAccount
{

void ScheduledDeleteGuiController::Initialize(const ObjectLocator& locator, DeleteAccountStatus outcome,
                                              std::function<void(DeleteAccountStatus)> onOk)
{
    m_outcome = outcome;
    _onOk = std::move(onOk);
    InitializeTexts(locator,
                    {{&scheduledDeleteTitle, {}}, {&scheduledDeleteDescription, {}}, {&scheduledDeleteButtonOk, {}}});
}

void ScheduledDeleteGuiController::OnOK()
{
    // Before Initialize the callback is empty, and OK then does nothing.
    if (_onOk)
        _onOk(m_outcome);
}

} // namespace Corvane::Platform::DeleteAccount
