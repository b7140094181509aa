#pragma once
// The deletion's first screen: the game's code name and logo, and the choice to go on (the request with the
// address on file, input blocked until its reply is handled) or back (the flow ends, cancelled). Main thread.

#include "engine/ObjectRef.h"
#include "engine/ui/Text.h"
#include "login/deleteaccount/DeleteAccountScreen.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::DeleteAccount
{

class DeleteAccountIntroGuiController final : public DeleteAccountScreen
{
public:
    static constexpr const char* kName = "Intro";

    // Set on the template.
    Text deleteAccountIntroTitle;
    Text deleteAccountIntroDescription;
    Text deleteAccountIntroButtonContinue;
    Text deleteAccountIntroButtonBack;
    Ruvadi::Engine::ObjectRef appLogoParent;
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> codename;

    void Initialize(const ObjectLocator& locator, const std::string& codenameText,
                    const std::shared_ptr<const Ruvadi::Engine::ObjectTemplate>& appLogo, StepFunction onContinue,
                    std::function<void()> onCancel);

    void OnContinue();
    void OnBack();

private:
    StepFunction _onContinue;
    std::function<void()> _onCancel;
    Ruvadi::Engine::ObjectRef _appLogoInstance;
};

} // namespace Corvane::Platform::DeleteAccount
