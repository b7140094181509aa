#pragma once
// The entry of one contact-import flow: a component that builds its own service locator with the social, account,
// locale and phone services, runs the onboarding and then opens the import screen, whose close destroys the
// manager through the action its creator gave. Each frame it delivers the phone's replies (Update of its native
// request service). One-shot: after the flow it is destroyed, never reused. Continuations of its futures hold its
// liveness token and do nothing once it has gone. Main thread only.
//
//     auto& manager = managerTemplate->Instantiate(runtime).GetComponent<AddressBookManager>();
//     manager->Initialize(rpcManager, deviceManager, appInfo, [&] { DestroyManager(); }, true, icon, "", "");
//     manager->StartAbiOnboardingFlow().OnSucceeded([](bool opened) { ... }).Dispose();

#include "contacts/import/AbiAppInfo.h"
#include "contacts/import/AddressBookServiceSettings.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "platform/promises/Future.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Sprite;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::Mirrin
{
class IDeviceManager;
}
namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}
namespace Corvane::Platform::GuiFrameworkCommon
{
class GuiController;
class InputEventService;
class LocalizationManager;
} // namespace Corvane::Platform::GuiFrameworkCommon
namespace Corvane::Platform::SocialClientApis
{
class AccountSettingsService;
class ClientSettingsService;
class ICrossGameSocialService;
class ISocialService;
class OnboardingService;
} // namespace Corvane::Platform::SocialClientApis
namespace Corvane::Platform::PelvoClientApis
{
class IPelvoService;
}

namespace Corvane::Platform::AddressBookImport
{

namespace Internal
{
class AbiOnboardingManager;
class ErrorControllerManager;
class ManualPermissionInfoList;
class ServiceLocator;
} // namespace Internal
class ILocaleService;
class INativeRequestService;
class PermissionService;

class AddressBookManager final : public Ruvadi::Engine::Component
{
public:
    // What the manager's template sets (the editor's references). An absent one is skipped by the locator.
    struct References
    {
        // Cleared by Initialize before the services are built (the game always uses the real ones).
        std::shared_ptr<AddressBookImport::AddressBookServiceSettings> AddressBookServiceSettings;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizationManager> LocalizationManager;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::InputEventService> ParentInputEventService;
        Ruvadi::Engine::WeakRef<Internal::ErrorControllerManager> ErrorControllerManager;
        // A template whose root holds the import screen (a GuiController).
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> ImportScreenTemplate;
        // Where screens and modals are placed; the manager's own object when none.
        Ruvadi::Engine::Transform* ModalParent = nullptr;
        std::shared_ptr<Internal::ManualPermissionInfoList> ManualPermissionInfoList;
        Ruvadi::Engine::WeakRef<Internal::AbiOnboardingManager> AbiOnboardingManager;
    };

    AddressBookManager();
    ~AddressBookManager() override;

    void SetReferences(References references);
    [[nodiscard]] const References& GetReferences() const { return m_references; }

    // Wires the services in the documented order. rpcManager and deviceManager (either may be null) outlive the
    // manager.
    void Initialize(Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager,
                    AbiAppInfo currentAppInfo, std::function<void()> onDestroy, bool shouldShowInitialOnboarding,
                    std::shared_ptr<const Ruvadi::Engine::Sprite> appPlayerIcon, std::string referralLink,
                    std::string referralCode);

    // True when the onboarding finished and the import screen opened; false when the onboarding did not complete
    // (the manager is then destroyed); a failure is logged, the manager destroyed, and passed on.
    [[nodiscard]] Promises::Future<bool> StartAbiOnboardingFlow();
    // Does nothing while a screen is open. Closing the screen destroys it, then the manager (onDestroy).
    void OpenImportScreen();
    void DestroyImportScreen();
    [[nodiscard]] GuiFrameworkCommon::GuiController* ImportScreen() const;

    [[nodiscard]] Internal::ServiceLocator& GetServiceLocator() const { return *m_serviceLocator; }
    [[nodiscard]] const AbiAppInfo& CurrentAppInfo() const { return m_currentAppInfo; }
    // Whether Initialize has run.
    [[nodiscard]] bool IsInitialized() const { return m_initialized; }

protected:
    // Delivers the phone's replies.
    void Update() override;
    void OnDestroy() override;

private:
    struct Services;
    Ruvadi::Engine::Transform& ModalParent();
    void InvokeOnDestroy();

    References m_references;
    std::unique_ptr<Internal::ServiceLocator> m_serviceLocator;
    std::unique_ptr<Services> m_services;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::GuiController> m_importGuiInstance;
    std::function<void()> m_onDestroy;
    AbiAppInfo m_currentAppInfo;
    std::string m_referralCode;
    std::string m_referralLink;
    std::shared_ptr<const Ruvadi::Engine::Sprite> m_appPlayerIcon;
    bool m_initialized = false;
    // Continuations hold it weakly; it goes with the manager.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace Corvane::Platform::AddressBookImport
