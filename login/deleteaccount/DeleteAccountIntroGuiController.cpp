/*
 * Fills the first screen and passes the player's choice to the callbacks it was given: going on
 * runs as a step that blocks input, going back calls the cancel function directly. The code name
 * is set as it stands, while the other texts are set up with the locator.
 */
#include "login/deleteaccount/DeleteAccountIntroGuiController.h"

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"

#include <utility>

namespace Corvane::Platform::DeleteAccount
{

void DeleteAccountIntroGuiController::Initialize(const ObjectLocator& locator, const std::string& codenameText,
                                                 const std::shared_ptr<const Ruvadi::Engine::ObjectTemplate>& appLogo,
                                                 StepFunction onContinue, std::function<void()> onCancel)
{
    if (auto* text = codename.Get())
        text->SetText(codenameText);
    TakeInputEventService(locator);
    _onContinue = std::move(onContinue);
    _onCancel = std::move(onCancel);
    // A second setup keeps a logo that is still alive instead of adding another under the same
    // parent; a null logo leaves the parent as it is.
    if (appLogo && _appLogoInstance.Get() == nullptr)
        if (auto* parent = appLogoParent.Get())
            _appLogoInstance = &appLogo->Instantiate(Owner().GetRuntime(), &parent->GetTransform());
    InitializeTexts(locator, {{&deleteAccountIntroTitle, {}},
                              {&deleteAccountIntroDescription, {}},
                              {&deleteAccountIntroButtonContinue, {}},
                              {&deleteAccountIntroButtonBack, {}}});
}

void DeleteAccountIntroGuiController::OnContinue()
{
    RunBlocked(_onContinue);
}

void DeleteAccountIntroGuiController::OnBack()
{
    if (_onCancel)
        _onCancel();
}

} // namespace Corvane::Platform::DeleteAccount
