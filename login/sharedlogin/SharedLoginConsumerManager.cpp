#include "login/sharedlogin/SharedLoginConsumerManager.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "login/api/IAuthService.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/sharedlogin/DeviceIdProvider.h"
#include "login/sharedlogin/INativeRequestService.h"
#include "login/sharedlogin/LoginTokenProvider.h"
#include "login/sharedlogin/LoginTokenUtil.h"
#include "login/sharedlogin/NativeRequestServiceFactory.h"
#include "login/sharedlogin/SharedLoginAuthProvider.h"
#include "login/sharedlogin/SharedLoginAuthProviderOptions.h"
#include "login/sharedlogin/SharedLoginConstants.h"
#include "login/sharedlogin/SharedLoginLog.h"
#include "login/sharedlogin/SharedLoginSettingsProvider.h"
#include "login/sharedlogin/SharedLoginSettingsUtil.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <stdexcept>
#include <utility>

namespace Corvane::Platform::SharedLogin
{

using Mirrin::AuthEvent;
using Promises::ExceptionPtr;
using Promises::PromiseUtil;
using SharedLoginResult = Ruvadi::Boot::SharedLoginResult;

// One flow's promise, completed once: a replaced screen's flow may be told to finish after it already has.
struct SharedLoginConsumerManager::Flow
{
    Promises::Promise<SharedLoginResult> Promise;
    // The manager's self, cleared when it goes: its followers hear the outcome while it lives.
    std::weak_ptr<SharedLoginConsumerManager*> Manager;
    bool Done = false;

    void Finish(SharedLoginResult result)
    {
        if (Done)
            return;
        Done = true;
        if (const auto manager = Manager.lock(); manager && *manager != nullptr)
            (*manager)->m_onFlowFinished.Invoke(result);
        Promise.CompleteSucceeded(result);
    }
    void Fail(const ExceptionPtr& error)
    {
        if (Done)
            return;
        Done = true;
        Promise.CompleteFailed(error);
    }
};

struct SharedLoginConsumerManager::OpenScreen
{
    std::shared_ptr<ISharedLoginConfirmScreen> Screen;
    std::shared_ptr<Flow> Owner;
};

namespace
{

using Self = std::weak_ptr<SharedLoginConsumerManager*>;

SharedLoginConsumerManager* Alive(const Self& self)
{
    const auto alive = self.lock();
    return alive ? *alive : nullptr;
}

ExceptionPtr Failure(const char* message)
{
    return Promises::MakeException<std::runtime_error>(message);
}

// A manager whose Initialize was not called, or stopped for want of a task queue, answers every call with this.
constexpr const char* kNotInitialized = "The shared login consumer is not initialized.";

void LogNotAuthorized(AuthEvent status)
{
    SharedLoginLog::Error("AuthService.Login returned non authorized auth status {0}", Mirrin::ToString(status));
}

} // namespace

SharedLoginConsumerManager::SharedLoginConsumerManager() : m_self(std::make_shared<SharedLoginConsumerManager*>(this))
{
}

SharedLoginConsumerManager::~SharedLoginConsumerManager()
{
    *m_self = nullptr;
}

void SharedLoginConsumerManager::Initialize(Auth::IAuthService& authService, std::string_view languageName,
                                            std::string_view currentAppKey,
                                            Ruvadi::Core::SharedLoginBuildEnvironment buildEnvironment,
                                            SharedLoginParts parts)
{
    SharedLoginLog::Verbose("Initializing SharedLoginConsumerManager.This should only be done once per AuthService, "
                            "otherwise you will get unexpected behavior.");
    m_authService = &authService;
    m_currentAppKey = std::string(currentAppKey);
    m_buildEnvironment = buildEnvironment;
    m_nativeRequestService = parts.NativeRequestService ? std::move(parts.NativeRequestService)
                                                        : NativeRequestServiceFactory::Create(buildEnvironment);
    m_loginTokenProvider = std::make_unique<LoginTokenProvider>();
    m_loginTokenProvider->Initialize(*m_nativeRequestService);
    m_deviceIdProvider = std::make_unique<DeviceIdProvider>();
    m_deviceIdProvider->Initialize(*m_nativeRequestService, buildEnvironment);
    if (m_templates.Queue == nullptr)
    {
        SharedLoginLog::Error("The shared login consumer has no task queue; it is not initialized.");
        return;
    }
    m_sharedLoginAuthProvider = std::make_shared<SharedLoginAuthProvider>(*m_templates.Queue);
    m_sharedLoginAuthProvider->Initialize(*m_loginTokenProvider, *m_deviceIdProvider);
    m_settingsProvider = std::make_unique<SharedLoginSettingsProvider>(std::move(parts.SettingsDownload));
    m_settingsProvider->Initialize(buildEnvironment);
    if (m_templates.LocalizationManager != nullptr)
        m_templates.LocalizationManager->Initialize(languageName);
    if (m_templates.ParentInputEventService != nullptr)
        m_templates.ParentInputEventService->Initialize(&Owner().GetTransform(), nullptr);
    authService.RegisterAuthProviders({m_sharedLoginAuthProvider});
}

void SharedLoginConsumerManager::Update()
{
    if (m_nativeRequestService)
        m_nativeRequestService->Update();
}

ISharedLoginConfirmScreen* SharedLoginConsumerManager::OpenConfirmScreen() const
{
    for (const auto* slot : {&m_confirmUseCredentialsInstance, &m_confirmNewPlayerInstance})
        if (*slot && (*slot)->Screen)
            return (*slot)->Screen.get();
    return nullptr;
}

bool SharedLoginConsumerManager::IsInitialized() const
{
    return m_authService != nullptr && m_settingsProvider != nullptr && m_sharedLoginAuthProvider != nullptr;
}

bool SharedLoginConsumerManager::HasSettings() const
{
    return m_settingsProvider != nullptr && m_settingsProvider->HasCachedSettings();
}

void SharedLoginConsumerManager::OnDestroy()
{
    // Open screens go with their parent; their flows end here.
    for (auto* slot : {&m_confirmUseCredentialsInstance, &m_confirmNewPlayerInstance})
        if (*slot)
        {
            (*slot)->Owner->Finish(SharedLoginResult::Cancelled);
            slot->reset();
        }
}

Promises::Future<bool> SharedLoginConsumerManager::HasValidCachedCredentials()
{
    if (!IsInitialized())
        return PromiseUtil::GetFailedFuture<bool>(Failure(kNotInitialized));
    if (m_authService->CachedAuthProviderId() != SharedLoginConstants::AuthProviderId)
        return PromiseUtil::GetSucceededFuture(false);
    Promises::Future<bool> future;
    auto promise = Promises::Promise<bool>::Create(future);
    m_settingsProvider->CachedSharedLoginSettings()
        .OnSucceeded(
            [self = Self(m_self), promise](const SharedLoginSettingsMessage& settings) mutable
            {
                auto* manager = Alive(self);
                if (manager == nullptr)
                    return promise.CompleteSucceeded(false);
                const auto* consumer = SharedLoginSettingsUtil::ConsumerOf(
                    SharedLoginSettingsUtil::GetAppSettingsForAppKey(settings, manager->m_currentAppKey));
                if (consumer == nullptr)
                {
                    promise.CompleteFailed(Failure("Missing app consumer settings for current app."));
                    return;
                }
                manager->m_loginTokenProvider->GetExternalLoginTokenCopy()
                    .OnSucceeded([promise, entry = *consumer](const std::optional<SharedLoginToken>& copy) mutable
                                 { promise.CompleteSucceeded(LoginTokenUtil::TokenIsValid(copy, &entry)); })
                    .OnFailed([promise](const ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
                    .Dispose();
            })
        .OnFailed([promise](const ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Promises::Future<SharedLoginResult> SharedLoginConsumerManager::StartFlow(const char* disabledLine,
                                                                          EnabledStep onEnabled)
{
    if (!IsInitialized())
        return PromiseUtil::GetFailedFuture<SharedLoginResult>(Failure(kNotInitialized));
    Promises::Future<SharedLoginResult> future;
    auto flow = std::make_shared<Flow>();
    flow->Promise = Promises::Promise<SharedLoginResult>::Create(future);
    flow->Manager = m_self;
    m_settingsProvider->CachedSharedLoginSettings()
        .OnSucceeded(
            [self = Self(m_self), flow, disabledLine,
             onEnabled = std::move(onEnabled)](const SharedLoginSettingsMessage& settings)
            {
                auto* manager = Alive(self);
                if (manager == nullptr)
                    return flow->Finish(SharedLoginResult::Cancelled);
                const auto* consumer = SharedLoginSettingsUtil::ConsumerOf(
                    SharedLoginSettingsUtil::GetAppSettingsForAppKey(settings, manager->m_currentAppKey));
                if (!SharedLoginSettingsUtil::IsConsumerEnabled(consumer))
                {
                    if (disabledLine != nullptr)
                        SharedLoginLog::Verbose(disabledLine);
                    return flow->Finish(SharedLoginResult::FeatureDisabled);
                }
                onEnabled(*manager, flow, settings, *consumer);
            })
        .OnFailed([flow](const ExceptionPtr& error) { flow->Fail(error); })
        .Dispose();
    return future;
}

Promises::Future<SharedLoginResult> SharedLoginConsumerManager::StartCachedSharedLoginFlow()
{
    return StartFlow(
        "Shared login consumer disabled.",
        [](SharedLoginConsumerManager& manager, const std::shared_ptr<Flow>& flow, const SharedLoginSettingsMessage&,
           const TokenConsumerSettings& consumer)
        {
            manager.m_loginTokenProvider->GetExternalLoginTokenCopy()
                .OnSucceeded(
                    [self = Self(manager.m_self), flow, consumer](const std::optional<SharedLoginToken>& copy)
                    {
                        auto* alive = Alive(self);
                        if (alive == nullptr)
                            return flow->Finish(SharedLoginResult::Cancelled);
                        if (!LoginTokenUtil::TokenIsValid(copy, &consumer))
                        {
                            SharedLoginLog::Verbose(
                                "Cached shared login did not succeed since cached login token was invalid");
                            return flow->Finish(SharedLoginResult::NoValidToken);
                        }
                        SharedLoginLog::Verbose("Locally stored external token was valid, signing in with this token.");
                        alive->LoginWithSharedToken(*copy, false)
                            .OnSucceeded(
                                [flow](const Auth::AuthResult& result)
                                {
                                    if (result.AuthStatus == AuthEvent::Authorized)
                                        return flow->Finish(SharedLoginResult::ReturningPlayerSuccess);
                                    LogNotAuthorized(result.AuthStatus);
                                    flow->Finish(SharedLoginResult::AuthorizationError);
                                })
                            .OnFailed([flow](const ExceptionPtr& error) { flow->Fail(error); })
                            .Dispose();
                    })
                .OnFailed([flow](const ExceptionPtr& error) { flow->Fail(error); })
                .Dispose();
        });
}

Promises::Future<SharedLoginResult> SharedLoginConsumerManager::StartManualSharedLoginFlow()
{
    return StartFlow(
        nullptr,
        [](SharedLoginConsumerManager& manager, const std::shared_ptr<Flow>& flow,
           const SharedLoginSettingsMessage& settings, const TokenConsumerSettings& consumer)
        {
            LoginTokenUtil::GetRecentLoginToken(*manager.m_loginTokenProvider, &consumer,
                                                SharedLoginSettingsUtil::GetProviderIdsFromSettings(settings))
                .OnSucceeded(
                    [self = Self(manager.m_self), flow](const std::optional<SharedLoginToken>& token)
                    {
                        auto* alive = Alive(self);
                        if (alive == nullptr)
                            return flow->Finish(SharedLoginResult::Cancelled);
                        if (!token)
                        {
                            SharedLoginLog::Verbose("No login token found from all login providers. Finishing flow "
                                                    "with NoValidToken");
                            return flow->Finish(SharedLoginResult::NoValidToken);
                        }
                        SharedLoginLog::Verbose("Login token found. Logging in to see if user has a player.");
                        alive->ContinueManualFlow(flow, *token);
                    })
                .OnFailed([flow](const ExceptionPtr& error) { flow->Fail(error); })
                .Dispose();
        });
}

void SharedLoginConsumerManager::ContinueManualFlow(const std::shared_ptr<Flow>& flow, const SharedLoginToken& token)
{
    LoginWithSharedToken(token, false)
        .OnSucceeded(
            [self = Self(m_self), flow, token](const Auth::AuthResult& result)
            {
                auto* manager = Alive(self);
                if (manager == nullptr)
                    return flow->Finish(SharedLoginResult::Cancelled);
                if (result.AuthStatus == AuthEvent::Authorized)
                    return manager->ShowScreen(ScreenKind::ConfirmUseCredentials, flow, token);
                if (result.AuthStatus == AuthEvent::UserNotFound)
                {
                    SharedLoginLog::Verbose("AuthService.Login returned user not found. Showing new user screen.");
                    return manager->ShowScreen(ScreenKind::ConfirmNewPlayer, flow, token);
                }
                LogNotAuthorized(result.AuthStatus);
                flow->Finish(SharedLoginResult::AuthorizationError);
            })
        .OnFailed([flow](const ExceptionPtr& error) { flow->Fail(error); })
        .Dispose();
}

std::unique_ptr<SharedLoginConsumerManager::OpenScreen>& SharedLoginConsumerManager::Slot(ScreenKind kind)
{
    return kind == ScreenKind::ConfirmUseCredentials ? m_confirmUseCredentialsInstance : m_confirmNewPlayerInstance;
}

void SharedLoginConsumerManager::CloseScreen(ScreenKind kind, const std::shared_ptr<ISharedLoginConfirmScreen>& screen)
{
    auto& slot = Slot(kind);
    // A replaced screen's object went when it was replaced.
    if (!slot || slot->Screen != screen)
        return;
    GetRuntime().Destroy(slot->Screen->Object());
    slot.reset();
}

void SharedLoginConsumerManager::ShowScreen(ScreenKind kind, const std::shared_ptr<Flow>& flow,
                                            const SharedLoginToken& token)
{
    const bool returning = kind == ScreenKind::ConfirmUseCredentials;
    auto& slot = Slot(kind);
    if (slot)
    {
        SharedLoginLog::Error(returning ? "Shared login confirm use credentials still open, destroying old one."
                                        : "Shared login confirm new player still open, destroying old one.");
        GetRuntime().Destroy(slot->Screen->Object());
        slot->Owner->Finish(SharedLoginResult::Cancelled);
        slot.reset();
    }
    const auto& make = returning ? m_templates.ConfirmUseCredentials : m_templates.ConfirmNewPlayer;
    auto screen = make ? make(Owner()) : nullptr;
    if (!screen)
    {
        SharedLoginLog::Error("The shared login confirmation screen could not be made; the flow is cancelled.");
        return flow->Finish(SharedLoginResult::Cancelled);
    }
    slot = std::make_unique<OpenScreen>(OpenScreen{screen, flow});

    const Self self(m_self);
    const std::weak_ptr<ISharedLoginConfirmScreen> weakScreen = screen;
    ConfirmScreenRequest request;
    request.InputEventService = m_templates.ParentInputEventService;
    request.LocalizationManager = m_templates.LocalizationManager;
    request.CredentialsAppKey = token.CreatedByAppKey;
    request.CurrentAppKey = m_currentAppKey;
    request.AuthProviderId = token.AuthProviderId;
    request.Credentials = token.AccountName;
    request.OnCloseComplete = [self, kind, weakScreen]
    {
        if (auto* manager = Alive(self))
            if (const auto closed = weakScreen.lock())
                manager->CloseScreen(kind, closed);
    };
    if (returning)
    {
        request.OnConfirm = [self, flow, token]
        {
            auto* manager = Alive(self);
            if (manager == nullptr || flow->Done)
                return;
            SharedLoginLog::Verbose("User confirmed using most recent login token to sign in.");
            manager->m_loginTokenProvider->SaveExternalLoginToken(token);
            flow->Finish(SharedLoginResult::ReturningPlayerSuccess);
        };
        request.OnDecline = [self, flow]
        {
            auto* manager = Alive(self);
            if (manager == nullptr || flow->Done)
                return;
            manager->m_authService->Logout()
                .OnSucceeded([flow] { flow->Finish(SharedLoginResult::Cancelled); })
                .OnFailed([flow](const ExceptionPtr& error) { flow->Fail(error); })
                .Dispose();
        };
    }
    else
    {
        request.OnConfirm = [self, flow, token]
        {
            auto* manager = Alive(self);
            if (manager == nullptr || flow->Done)
                return;
            manager->ConfirmNewPlayer(flow, token);
        };
        request.OnDecline = [flow]
        {
            flow->Finish(SharedLoginResult::Cancelled);
        };
    }
    screen->Initialize(std::move(request));
    screen->Open();
}

void SharedLoginConsumerManager::ConfirmNewPlayer(const std::shared_ptr<Flow>& flow, const SharedLoginToken& token)
{
    LoginWithSharedToken(token, true)
        .OnSucceeded(
            [self = Self(m_self), flow, token](const Auth::AuthResult& result)
            {
                if (result.AuthStatus != AuthEvent::Authorized)
                {
                    LogNotAuthorized(result.AuthStatus);
                    return flow->Finish(SharedLoginResult::AuthorizationError);
                }
                auto* manager = Alive(self);
                if (manager == nullptr)
                    return flow->Finish(SharedLoginResult::Cancelled);
                SharedLoginLog::Verbose("Token used is from external app, storing a copy to use for future logins.");
                manager->m_loginTokenProvider->SaveExternalLoginToken(token);
                flow->Finish(SharedLoginResult::NewPlayerSuccess);
            })
        .OnFailed([flow](const ExceptionPtr& error) { flow->Fail(error); })
        .Dispose();
}

Promises::Future<Auth::AuthResult> SharedLoginConsumerManager::LoginWithSharedToken(const SharedLoginToken& loginToken,
                                                                                    bool withUserCreation)
{
    if (!IsInitialized())
        return PromiseUtil::GetFailedFuture<Auth::AuthResult>(Failure(kNotInitialized));
    m_sharedLoginAuthProvider->SetSharedLoginToken(loginToken);
    const SharedLoginAuthProviderOptions options;
    Auth::AuthSessionOptions sessionOptions;
    sessionOptions.AllowNewUserAuth = withUserCreation;
    return m_authService->Login(std::string(SharedLoginConstants::AuthProviderId), &options, sessionOptions);
}

} // namespace Corvane::Platform::SharedLogin
