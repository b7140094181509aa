/*
 * Builds the services of one contact-import flow, lends them out through a locator, and carries
 * control from the onboarding to the import screen and on to the creator's destroy action.
 * SetReferences has to come first, then Initialize, then StartAbiOnboardingFlow, which fails its
 * future when Initialize has not run. A completed onboarding opens the screen; a declined or
 * failed one, like the close of the screen, ends in InvokeOnDestroy. That action may take the
 * manager with it, so the paths here use no member after calling it. Callbacks capture a weak copy
 * of m_alive beside this and test it before touching the manager.
 */
#include "contacts/import/AddressBookManager.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/AbiOnboardingManager.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/IImportScreen.h"
#include "contacts/import/ILocaleService.h"
#include "contacts/import/INativeRequestService.h"
#include "contacts/import/ManualPermissionInfoList.h"
#include "contacts/import/PelvoClientSettingsService.h"
#include "contacts/import/PermissionService.h"
#include "contacts/import/ServiceFactories.h"
#include "contacts/import/UserAccountService.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "login/gui/GuiController.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/services/IPelvoService.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/promises/Promise.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/api/ISocialService.h"
#include "social/client/AccountSettingsService.h"
#include "social/client/ClientSettingsService.h"
#include "social/client/OnboardingService.h"

namespace Corvane::Platform::AddressBookImport
{

using GuiFrameworkCommon::GuiController;

// The services the manager owns; the locator lends them out.
struct AddressBookManager::Services
{
    // Members are destroyed in reverse order, so a service has to stand below the ones it was
    // built on: OnboardingService holds on to nothing that goes before it as long as SocialService
    // stays above.
    std::unique_ptr<SocialClientApis::ICrossGameSocialService> CrossGameSocialService;
    std::unique_ptr<SocialClientApis::ISocialService> SocialService;
    std::unique_ptr<PelvoClientApis::IPelvoService> PelvoService;
    std::unique_ptr<ILocaleService> LocaleService;
    std::unique_ptr<INativeRequestService> NativeRequestService;
    std::unique_ptr<SocialClientApis::ClientSettingsService> ClientSettingsService;
    // The qualifier is needed because the member takes the type's own name, which would otherwise
    // change meaning within the struct.
    std::unique_ptr<AddressBookImport::PermissionService> PermissionService;
    std::unique_ptr<SocialClientApis::AccountSettingsService> AccountSettingsService;
    std::unique_ptr<SocialClientApis::OnboardingService> OnboardingService;
    // After the account service they read, so they go before it.
    std::unique_ptr<Internal::UserAccountService> UserAccountService;
    std::unique_ptr<Internal::PelvoClientSettingsService> PelvoClientSettingsService;
};

// An empty locator from the start lets GetServiceLocator return a valid reference before
// Initialize has run.
AddressBookManager::AddressBookManager()
    : m_serviceLocator(std::make_unique<Internal::ServiceLocator>(std::string(AbiLog::LogChannelName)))
{
}
// Defined here because the header only forward-declares Services and ServiceLocator, and
// unique_ptr needs the complete types to delete them.
AddressBookManager::~AddressBookManager() = default;

// Call it before Initialize, which hands the referenced objects to the locator once; replacing the
// input, localization, error or onboarding object later would not reach the locator. The screen
// template and the modal parent are read at each use instead.
void AddressBookManager::SetReferences(References references)
{
    m_references = std::move(references);
}

Ruvadi::Engine::Transform& AddressBookManager::ModalParent()
{
    return m_references.ModalParent != nullptr ? *m_references.ModalParent : Owner().GetTransform();
}

void AddressBookManager::Initialize(Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager,
                                    AbiAppInfo currentAppInfo, std::function<void()> onDestroy,
                                    bool shouldShowInitialOnboarding,
                                    std::shared_ptr<const Ruvadi::Engine::Sprite> appPlayerIcon,
                                    std::string referralLink, std::string referralCode)
{
    m_onDestroy = std::move(onDestroy);
    m_currentAppInfo = std::move(currentAppInfo);
    // The link comes before the code in this parameter list, but the screen's Initialize takes the
    // code first. Both are strings, so the compiler would not notice a swap.
    m_referralCode = std::move(referralCode);
    m_referralLink = std::move(referralLink);
    m_appPlayerIcon = std::move(appPlayerIcon);
    // Replaces the constructor's locator, so a reference taken from GetServiceLocator before this
    // call dangles afterwards.
    m_serviceLocator = std::make_unique<Internal::ServiceLocator>(std::string(AbiLog::LogChannelName));

    // The game always talks to the real services: the asset is dropped before the factories run.
    m_references.AddressBookServiceSettings.reset();
    // Null after the reset above, so each factory below that takes settings receives null.
    const AddressBookServiceSettings* settings = m_references.AddressBookServiceSettings.get();
    const auto language = Ruvadi::Engine::SystemLanguageFromIndex(GetRuntime().Device().SystemLanguage);

    m_services = std::make_unique<Services>();
    auto& s = *m_services;
    s.CrossGameSocialService = Internal::CrossGameSocialServiceFactory::Create(rpcManager, nullptr);
    s.SocialService = Internal::SocialServiceFactory::Create(rpcManager, settings);
    s.PelvoService = Internal::PelvoServiceFactory::Create(rpcManager, settings);
    s.LocaleService = Internal::LocaleServiceFactory::Create(settings, language);
    s.NativeRequestService = Internal::NativeRequestServiceFactory::Create(settings);
    s.ClientSettingsService = std::make_unique<SocialClientApis::ClientSettingsService>();
    s.PermissionService = std::make_unique<PermissionService>(GetRuntime().Prefs());
    s.AccountSettingsService = std::make_unique<SocialClientApis::AccountSettingsService>();
    // Takes the social service by reference, so that one has to exist by now.
    s.OnboardingService = std::make_unique<SocialClientApis::OnboardingService>(*s.SocialService);
    s.UserAccountService = std::make_unique<Internal::UserAccountService>();
    s.PelvoClientSettingsService = std::make_unique<Internal::PelvoClientSettingsService>();

    auto& locator = *m_serviceLocator;
    auto* inputEventService = m_references.ParentInputEventService.Get();
    auto* localizationManager = m_references.LocalizationManager.Get();
    auto* errorControllerManager = m_references.ErrorControllerManager.Get();
    auto* onboardingManager = m_references.AbiOnboardingManager.Get();
    // Every registration comes before the first Initialize that receives the locator, so a service
    // can look up any other while it starts. What it finds may not be initialized yet, which is
    // why the order of the calls below matters.
    locator.AddInstance<Mirrin::IDeviceManager>(deviceManager);
    locator.AddInstance<Mirrin::Rpc::IRpcManager>(rpcManager);
    locator.AddInstance<SocialClientApis::ICrossGameSocialService>(s.CrossGameSocialService.get());
    locator.AddInstance<SocialClientApis::ISocialService>(s.SocialService.get());
    locator.AddInstance<PelvoClientApis::IPelvoService>(s.PelvoService.get());
    locator.AddInstance<GuiFrameworkCommon::InputEventService>(inputEventService);
    locator.AddInstance<INativeRequestService>(s.NativeRequestService.get());
    locator.AddInstance<PermissionService>(s.PermissionService.get());
    locator.AddInstance<ILocaleService>(s.LocaleService.get());
    locator.AddInstance<GuiFrameworkCommon::LocalizationManager>(localizationManager);
    locator.AddInstance<Internal::ManualPermissionInfoList>(m_references.ManualPermissionInfoList.get());
    locator.AddInstance<SocialClientApis::IClientSettingsService>(s.ClientSettingsService.get());
    locator.AddInstance<Internal::ErrorControllerManager>(errorControllerManager);
    locator.AddInstance<SocialClientApis::IAccountSettingsService>(s.AccountSettingsService.get());
    locator.AddInstance<SocialClientApis::IOnboardingService>(s.OnboardingService.get());
    locator.AddInstance<Internal::AbiOnboardingManager>(onboardingManager);
    locator.AddInstance<Internal::UserAccountService>(s.UserAccountService.get());
    locator.AddInstance<Internal::PelvoClientSettingsService>(s.PelvoClientSettingsService.get());

    // Goes first among the services because the country code and the language name are read from
    // it further down.
    s.LocaleService->Initialize(locator);
    // The scene objects are weak references that a template may leave unset, hence the null tests
    // here and below; the owned services are used without one.
    if (inputEventService != nullptr)
        inputEventService->Initialize(&Owner().GetTransform(), nullptr);
    s.PermissionService->Initialize(locator);
    if (errorControllerManager != nullptr)
        errorControllerManager->Initialize(&locator);
    if (onboardingManager != nullptr)
        onboardingManager->Initialize(locator, &ModalParent(), shouldShowInitialOnboarding, m_currentAppInfo);
    s.AccountSettingsService->Initialize(*s.SocialService);
    s.UserAccountService->Initialize(locator);
    s.PelvoClientSettingsService->Initialize(locator);
    // Needs the country code, so it can't move above the locale service's Initialize.
    s.ClientSettingsService->Initialize(*s.CrossGameSocialService, s.LocaleService->CountryCode());
    if (localizationManager != nullptr)
        localizationManager->Initialize(s.LocaleService->LanguageName());
    // Set last, so StartAbiOnboardingFlow refuses to run until all the wiring above is done.
    m_initialized = true;
}

void AddressBookManager::Update()
{
    // Frames may pass before Initialize has built the services; there is nothing to deliver until
    // then.
    if (m_services && m_services->NativeRequestService)
        m_services->NativeRequestService->Update();
}

void AddressBookManager::OnDestroy()
{
    // Whatever still holds a future of the manager's sees the token gone.
    m_alive.reset();
}

void AddressBookManager::InvokeOnDestroy()
{
    if (m_onDestroy)
        m_onDestroy();
}

Promises::Future<bool> AddressBookManager::StartAbiOnboardingFlow()
{
    Promises::Future<bool> result;
    auto promise = Promises::Promise<bool>::Create(result);
    auto* onboardingManager = m_references.AbiOnboardingManager.Get();
    // When both conditions fail, the message names the missing Initialize. In that case
    // InvokeOnDestroy does nothing, since Initialize is what stores the action.
    if (!m_initialized || onboardingManager == nullptr)
    {
        auto error = Promises::MakeException<std::runtime_error>(
            m_initialized ? "AddressBookManager has no onboarding manager" : "AddressBookManager is not initialized");
        AbiLog::Error("Received error from onboarding process {0}", std::string(error->what()));
        InvokeOnDestroy();
        promise.CompleteFailed(error);
        return result;
    }
    // Taken before the onboarding starts, as the manager can be destroyed while the player is
    // still in it.
    std::weak_ptr<const bool> alive = m_alive;
    onboardingManager->ShowOnboarding()
        .OnSucceeded(
            [this, alive, promise](bool completed) mutable
            {
                if (alive.expired())
                {
                    // The caller's future is settled as cancelled rather than left pending for
                    // good.
                    promise.CompleteFailed(std::make_shared<Promises::PromiseCancelledException>());
                    return;
                }
                if (completed)
                {
                    // Opened before the promise completes, so a caller's continuation can already
                    // ask for ImportScreen.
                    OpenImportScreen();
                    promise.CompleteSucceeded(true);
                    return;
                }
                // The manager may be gone when the caller hears false. Completing still works
                // because the promise belongs to the lambda, not to the manager.
                InvokeOnDestroy();
                promise.CompleteSucceeded(false);
            })
        .OnFailed(
            [this, alive, promise](const Promises::ExceptionPtr& e) mutable
            {
                AbiLog::Error("Received error from onboarding process {0}", std::string(e->what()));
                // Logging and passing the error on need no manager, so they happen either way; the
                // caller gets the onboarding's own exception even after the manager has gone.
                if (!alive.expired())
                    InvokeOnDestroy();
                promise.CompleteFailed(e);
            })
        .Dispose();
    return result;
}

GuiController* AddressBookManager::ImportScreen() const
{
    return m_importGuiInstance.Get();
}

void AddressBookManager::OpenImportScreen()
{
    if (m_importGuiInstance.IsAlive())
        return;
    if (m_references.ImportScreenTemplate == nullptr)
    {
        AbiLog::Error("AddressBookManager has no import screen template");
        return;
    }
    auto& object = m_references.ImportScreenTemplate->Instantiate(GetRuntime(), &ModalParent());
    auto screen = object.GetComponentShared<GuiController>();
    if (screen == nullptr)
    {
        AbiLog::Error("The import screen template holds no screen");
        // Removes the instance just created, which would otherwise stay under the modal parent
        // with nothing tracking it.
        GetRuntime().Destroy(object);
        return;
    }
    // Stored before Initialize and Open, so a nested OpenImportScreen call during either returns
    // early instead of creating a second screen.
    m_importGuiInstance = screen;
    // A GuiController that does not implement IImportScreen is still opened, just without the
    // locator and the app data.
    if (auto* importScreen = dynamic_cast<IImportScreen*>(screen.get()))
        importScreen->Initialize(*m_serviceLocator, &ModalParent(), m_appPlayerIcon, m_currentAppInfo, m_referralCode,
                                 m_referralLink);
    std::weak_ptr<const bool> alive = m_alive;
    // Added before Open, so even a close that completes during opening is heard.
    screen->OnCloseComplete().AddListener(
        [this, alive]
        {
            if (alive.expired())
                return;
            // Comes before InvokeOnDestroy, after which m_importGuiInstance may no longer exist.
            DestroyImportScreen();
            InvokeOnDestroy();
        });
    screen->Open();
}

// Can be called with no screen open. It does not run the destroy action itself; the close listener
// does that separately.
void AddressBookManager::DestroyImportScreen()
{
    if (auto* screen = m_importGuiInstance.Get())
        GetRuntime().Destroy(screen->Owner());
    // Makes ImportScreen return null at once and lets OpenImportScreen create a new screen,
    // whenever the runtime actually frees the old one.
    m_importGuiInstance.Reset();
}

} // namespace Corvane::Platform::AddressBookImport
