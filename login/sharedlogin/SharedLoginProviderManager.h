#pragma once
// The producing side of the shared login: once the player is signed in, asks the account service for a shared
// login token for this device and publishes it for the maker's other apps, when the settings file's producer entry
// of this app allows the login provider; withdraws it on request. Keeps no token in memory. An engine component
// placed by the login flow; main thread only.

#include "core/SharedLoginBuildEnvironment.h"
#include "engine/Component.h"
#include "login/api/ISharedLoginTokenProviderManager.h"
#include "login/sharedlogin/SharedLoginParts.h"
#include "platform/promises/Promise.h"
#include "protocol/platform/PelvoClientRpc.msg.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Platform::SharedLogin
{

class DeviceIdProvider;
class INativeRequestService;
class LoginTokenProvider;
class SharedLoginSettingsProvider;

class SharedLoginProviderManager final : public Ruvadi::Engine::Component, public Auth::ISharedLoginProviderManager
{
public:
    using CreateTokenResponse = Internal::Protos::CreateSharedLoginTokenResponse;
    // The account service's token call (its client's CreateSharedLoginToken) for a device id.
    using CreateTokenCall = std::function<Promises::Future<CreateTokenResponse>(const std::string& deviceId)>;

    // Parts left empty take their defaults.
    void Initialize(CreateTokenCall pelvoService, std::string_view appKey,
                    Ruvadi::Core::SharedLoginBuildEnvironment buildEnvironment, SharedLoginParts parts = {});
    SharedLoginProviderManager();
    ~SharedLoginProviderManager() override;

    [[nodiscard]] Promises::Future<bool> CreateSharedLoginToken(const std::string& authProviderId) override;
    void DeleteSharedLoginToken() override;

protected:
    void Update() override;

private:
    void RequestToken(const std::shared_ptr<Promises::Promise<bool>>& promise, std::string authProviderId);

    CreateTokenCall m_pelvoService;
    std::unique_ptr<INativeRequestService> m_nativeRequestService;
    std::unique_ptr<LoginTokenProvider> m_loginTokenProvider;
    std::unique_ptr<DeviceIdProvider> m_deviceIdProvider;
    std::unique_ptr<SharedLoginSettingsProvider> m_settingsProvider;
    std::string m_currentAppKey;
    Ruvadi::Core::SharedLoginBuildEnvironment m_buildEnvironment = Ruvadi::Core::SharedLoginBuildEnvironment::Unset;
    // Cleared when the component goes, so late answers find no manager.
    std::shared_ptr<SharedLoginProviderManager*> m_self;
};

} // namespace Corvane::Platform::SharedLogin
