#pragma once
// The login with a token that another of the maker's apps on this device published. The cached flow signs in
// again with the private copy of a token the player accepted before; the manual flow asks the other apps' token
// providers in turn, signs in with the newest valid token and asks the player to confirm (returning player) or to
// create a player (no account yet). The private copy is written only after that answer and deleted at the shared
// login's logout. A flow whose screen a later flow replaced finishes Cancelled. An engine component placed by the
// login flow, which calls Initialize once per authentication service; main thread only.

#include "boot/ISharedLoginConsumerManager.h"
#include "core/SharedLoginBuildEnvironment.h"
#include "engine/Component.h"
#include "engine/ui/UiEvent.h"
#include "login/api/AuthResult.h"
#include "login/sharedlogin/ISharedLoginConfirmScreen.h"
#include "login/sharedlogin/SharedLoginParts.h"
#include "login/sharedlogin/SharedLoginSettingsTypes.h"
#include "login/sharedlogin/SharedLoginToken.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::Auth
{
class IAuthService;
}

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::SharedLogin
{

class DeviceIdProvider;
class INativeRequestService;
class LoginTokenProvider;
class SharedLoginAuthProvider;
class SharedLoginSettingsProvider;

class SharedLoginConsumerManager final : public Ruvadi::Engine::Component,
                                         public Ruvadi::Boot::ISharedLoginConsumerManager
{
public:
    using SharedLoginResult = Ruvadi::Boot::SharedLoginResult;

    // What the component's template sets: the two screens' templates, the task queue the auth source hands
    // credentials through, the input service and the text table (all outlive the component).
    struct Templates
    {
        ConfirmScreenTemplate ConfirmUseCredentials;
        ConfirmScreenTemplate ConfirmNewPlayer;
        Mirrin::Tasks::IAsyncTaskQueue* Queue = nullptr;
        // The screen framework's input service and the library's text table, on the manager's UI object.
        GuiFrameworkCommon::InputEventService* ParentInputEventService = nullptr;
        GuiFrameworkCommon::LocalizationManager* LocalizationManager = nullptr;
    };

    SharedLoginConsumerManager();
    ~SharedLoginConsumerManager() override;

    void SetTemplates(Templates templates) { m_templates = std::move(templates); }

    // The service outlives the component. Parts left empty take their defaults.
    void Initialize(Auth::IAuthService& authService, std::string_view languageName, std::string_view currentAppKey,
                    Ruvadi::Core::SharedLoginBuildEnvironment buildEnvironment, SharedLoginParts parts = {});

    [[nodiscard]] Promises::Future<bool> HasValidCachedCredentials();
    Promises::Future<SharedLoginResult> StartCachedSharedLoginFlow() override;
    Promises::Future<SharedLoginResult> StartManualSharedLoginFlow() override;
    [[nodiscard]] Promises::Future<Auth::AuthResult> LoginWithSharedToken(const SharedLoginToken& loginToken,
                                                                          bool withUserCreation);

    [[nodiscard]] bool IsConfirmUseCredentialsOpen() const { return m_confirmUseCredentialsInstance != nullptr; }
    [[nodiscard]] bool IsConfirmNewPlayerOpen() const { return m_confirmNewPlayerInstance != nullptr; }
    // The screen that shows now, of either kind (the returning player's first); null when none does.
    [[nodiscard]] ISharedLoginConfirmScreen* OpenConfirmScreen() const;
    // Whether Initialize made every part; until then each call fails with "The shared login consumer is not
    // initialized." instead of running.
    [[nodiscard]] bool IsInitialized() const;
    // Whether this component holds the settings file for the run (a download succeeded).
    [[nodiscard]] bool HasSettings() const;
    // Raised once with each flow's outcome (a failed flow raises nothing), before its future completes.
    [[nodiscard]] Ruvadi::Engine::UiEvent<SharedLoginResult>& OnFlowFinished() { return m_onFlowFinished; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Flow;
    struct OpenScreen;
    enum class ScreenKind
    {
        ConfirmUseCredentials,
        ConfirmNewPlayer,
    };

    // Reads the settings and the consumer entry of this app; a disabled or missing entry finishes FeatureDisabled
    // (logging the line when there is one), otherwise the step goes on.
    using EnabledStep =
        std::function<void(SharedLoginConsumerManager& manager, const std::shared_ptr<Flow>& flow,
                           const SharedLoginSettingsMessage& settings, const TokenConsumerSettings& consumer)>;
    Promises::Future<SharedLoginResult> StartFlow(const char* disabledLine, EnabledStep onEnabled);
    void ContinueManualFlow(const std::shared_ptr<Flow>& flow, const SharedLoginToken& token);
    void ShowScreen(ScreenKind kind, const std::shared_ptr<Flow>& flow, const SharedLoginToken& token);
    void ConfirmNewPlayer(const std::shared_ptr<Flow>& flow, const SharedLoginToken& token);
    std::unique_ptr<OpenScreen>& Slot(ScreenKind kind);
    void CloseScreen(ScreenKind kind, const std::shared_ptr<ISharedLoginConfirmScreen>& screen);

    Templates m_templates;
    std::unique_ptr<INativeRequestService> m_nativeRequestService;
    std::unique_ptr<LoginTokenProvider> m_loginTokenProvider;
    std::unique_ptr<DeviceIdProvider> m_deviceIdProvider;
    std::shared_ptr<SharedLoginAuthProvider> m_sharedLoginAuthProvider;
    std::unique_ptr<SharedLoginSettingsProvider> m_settingsProvider;
    Auth::IAuthService* m_authService = nullptr;
    std::string m_currentAppKey;
    Ruvadi::Core::SharedLoginBuildEnvironment m_buildEnvironment = Ruvadi::Core::SharedLoginBuildEnvironment::Unset;
    std::unique_ptr<OpenScreen> m_confirmUseCredentialsInstance;
    std::unique_ptr<OpenScreen> m_confirmNewPlayerInstance;
    Ruvadi::Engine::UiEvent<SharedLoginResult> m_onFlowFinished;
    // Cleared when the component goes, so late answers find no manager.
    std::shared_ptr<SharedLoginConsumerManager*> m_self;
};

} // namespace Corvane::Platform::SharedLogin
