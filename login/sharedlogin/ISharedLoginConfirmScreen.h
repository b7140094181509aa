#pragma once
// A confirmation screen of the manual shared login as its caller drives it: initialised once with the token's app
// and provider, the account's e-mail address (or empty) and the caller's actions, then opened; the confirm or
// decline action runs once its closing has completed, after the close-complete action. Main thread only.

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Corvane::Platform::GuiFrameworkCommon
{
class InputEventService;
class LocalizationManager;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::SharedLogin
{

struct ConfirmScreenRequest
{
    // The owner's input service and text table (both outlive the screen; either may be null in a headless test).
    GuiFrameworkCommon::InputEventService* InputEventService = nullptr;
    GuiFrameworkCommon::LocalizationManager* LocalizationManager = nullptr;
    std::string CredentialsAppKey;
    std::string CurrentAppKey;
    std::string AuthProviderId;
    std::function<void()> OnConfirm;
    std::function<void()> OnDecline;
    std::function<void()> OnCloseComplete;
    std::string Credentials; // the e-mail address, or empty
};

class ISharedLoginConfirmScreen
{
public:
    virtual ~ISharedLoginConfirmScreen() = default;
    virtual void Initialize(ConfirmScreenRequest request) = 0;
    virtual void Open() = 0;
    // The engine object that carries the screen, destroyed by the caller when the screen is done.
    [[nodiscard]] virtual Ruvadi::Engine::GameObject& Object() = 0;
};

// Makes a screen from its template under `parent`; null when it cannot.
using ConfirmScreenTemplate =
    std::function<std::shared_ptr<ISharedLoginConfirmScreen>(Ruvadi::Engine::GameObject& parent)>;

} // namespace Corvane::Platform::SharedLogin
