// Feeds arbitrary bytes as the Android side of the bridge, through the client's own transport: the proxy manager
// over the fake of the Android dispatcher, whose messages are delivered on the frame as the app delivers them. The
// input is a small program: the client sends two-way requests that expect each response record of its services
// (the secure store, the phone check, the Google sign-in, the shared login's token store, the contact import), and
// the Android side sends messages of any proxy id, mode, request name, request id and contents, answering those
// requests or asking the client's handlers (one-way, two-way with and without a request record); frames pass, the
// clock moves past the time-outs and a proxy is disposed, with or without the manager forgetting it. Whatever comes,
// nothing crashes and every request ends exactly once: answered, refused, timed out or cancelled.

#include "contacts/import/AbiRequests.h"
#include "engine/AndroidBridge.h"
#include "engine/FakeManagedProxyManager.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "fuzz/DiscardingLogStream.h"
#include "fuzz/FuzzSupport.h"
#include "login/device/ClientSecretsManager.h"
#include "login/device/PhoneAuthManager.h"
#include "login/providers/GoogleSignInRecords.h"
#include "login/sharedlogin/NativeRequestRecords.h"
#include "platform/native/NativeProxy.h"
#include "platform/native/NativeProxyManager.h"
#include "platform/promises/Promise.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

namespace NativeUtil = Corvane::Platform::NativeUtil;
namespace Promises = Corvane::Platform::Promises;
using Ruvadi::Engine::BridgeMessage;
using Ruvadi::Engine::FakeManagedProxyManager;
using Ruvadi::Fuzz::Require;
using Secrets = Corvane::Platform::ClientSecrets::ClientSecretsManager;
using PhoneAuth = Corvane::Platform::PhoneAuth::PhoneAuthManager;
namespace SharedLogin = Corvane::Platform::SharedLogin;
namespace Contacts = Corvane::Platform::AddressBookImport;
namespace Auth = Corvane::Platform::Auth;

constexpr std::array<const char*, 2> kProxyIds = {"cvx-client-secrets-manager", "cvx-auth-google-sign-in"};
// The names the client's handlers serve on the first proxy.
constexpr const char* kOneWayName = "configureSignIn";
constexpr const char* kTwoWayName = "GetDeviceId";
constexpr const char* kTwoWayWithRequestName = "getSecret";
constexpr std::array<const char*, 6> kModes = {"Response", "TwoWayRequest", "OneWayRequest", "2", "7", "response"};

// How often each request ended; index i is the request sent i-th.
using Endings = std::shared_ptr<std::vector<int>>;

template <typename TResponse> void Send(NativeUtil::NativeProxy& proxy, const char* name, const Endings& endings)
{
    const std::size_t index = endings->size();
    endings->push_back(0);
    proxy.SendTwoWayNativeRequest<TResponse>(name)
        .OnSucceeded([endings, index](const std::optional<TResponse>&) { ++(*endings)[index]; })
        .OnFailed([endings, index](const Promises::ExceptionPtr&) { ++(*endings)[index]; })
        .Dispose();
}

struct ResponseKind
{
    const char* RequestName;
    void (*Send)(NativeUtil::NativeProxy&, const char*, const Endings&);
};

// Each response record the client's services expect, with the request that asks for it.
constexpr std::array<ResponseKind, 12> kResponses = {{
    {"getSecret", &Send<Secrets::GetSecretResponse>},
    {"deleteSecret", &Send<Secrets::DeleteSecretResponse>},
    {"setSecret", &Send<Secrets::CommonSuccessResponse>},
    {"checkHasPhoneAuth", &Send<PhoneAuth::CheckHasPhoneAuthResponse>},
    {"startPhoneAuth", &Send<PhoneAuth::PhoneAuthResponse>},
    {"signIn", &Send<Auth::SignInNativeResponse>},
    {"GetLoginToken", &Send<SharedLogin::GetLoginTokenResponse>},
    {"GetExternalLoginTokenCopy", &Send<SharedLogin::GetExternalLoginTokenCopyResponse>},
    {"GetDeviceId", &Send<SharedLogin::GetDeviceIdResponse>},
    {"HasReadContactPermission", &Send<Contacts::PermissionGrantedResponse>},
    {"GetAndroidVersion", &Send<Contacts::AndroidVersionResponse>},
    {"GetContactList", &Send<Contacts::GetContactListResponse>},
}};

enum class Step : std::uint8_t
{
    Request,
    Message,
    Frame,
    Wait,
    Unregister,
    DisposeSecondProxy,
};

// The runtime of the whole run, on a manual clock.
struct Stage
{
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime Runtime{Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
};

// One input's bridge over the run's runtime: the fake Android dispatcher (its calls held for the frame) and the proxy
// manager with its two proxies. Made for each input, since the fake keeps every call it was given; the manager's
// object in the runtime goes with it.
class Bridge
{
public:
    explicit Bridge(Stage& stage) : m_clock(stage.Clock), m_runtime(stage.Runtime)
    {
        Ruvadi::Engine::FakeJavaObject::Install(m_bridge, FakeManagedProxyManager::ClassName, m_android);
        m_android->SetDelivery(Ruvadi::Engine::FakeJavaObject::Delivery::Held);
        for (std::size_t i = 0; i < kProxyIds.size(); ++i)
            m_proxies[i] = &m_manager->InitializeProxy(kProxyIds[i]);
        auto& served = *m_proxies[0];
        served.RegisterOneWayManagedRequestHandler<Auth::ConfigureSignInRequest>(
            kOneWayName, [](const std::optional<Auth::ConfigureSignInRequest>&) {});
        served.RegisterTwoWayManagedRequestHandler<SharedLogin::GetDeviceIdResponse>(
            kTwoWayName, [] { return Answered(SharedLogin::GetDeviceIdResponse{"device-1"}); });
        served.RegisterTwoWayManagedRequestHandler<Secrets::GetSecretRequest, Secrets::GetSecretResponse>(
            kTwoWayWithRequestName,
            [](const std::optional<Secrets::GetSecretRequest>& request)
            {
                // A handler may leave a request unanswered (no future): nothing goes back for it.
                if (request && request->Key.size() % 2 == 1)
                    return Promises::Future<Secrets::GetSecretResponse>{};
                return Answered(Secrets::GetSecretResponse{request ? request->Key : std::string(), true});
            });
    }
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;
    ~Bridge()
    {
        m_manager.reset();
        if (auto* hooks = m_runtime.Find(NativeUtil::NativeProxyManager::HooksObjectName))
            m_runtime.Destroy(*hooks);
    }

    void Run(FuzzedDataProvider& input)
    {
        while (input.remaining_bytes() > 0)
        {
            switch (input.PickValueInArray(
                {Step::Request, Step::Message, Step::Frame, Step::Wait, Step::Unregister, Step::DisposeSecondProxy}))
            {
            case Step::Request:
                Request(input);
                break;
            case Step::Message:
                Message(input);
                break;
            case Step::Frame:
                Frame();
                break;
            case Step::Wait:
                m_clock->Advance(input.ConsumeIntegralInRange<int>(0, 40));
                Frame();
                break;
            case Step::Unregister:
                if (!m_unregistered)
                {
                    m_unregistered = true;
                    m_proxies[0]->UnregisterManagedRequestHandler(kOneWayName);
                }
                break;
            case Step::DisposeSecondProxy:
                DisposeSecondProxy(input.ConsumeBool());
                break;
            }
        }
        Frame();
        DisposeSecondProxy(true);
        m_proxies[0]->Dispose();
        Require(m_proxies[0]->PendingRequestCount() == 0);
        for (const int ended : *m_endings)
            Require(ended == 1);
    }

private:
    template <typename T> static Promises::Future<T> Answered(T value)
    {
        Promises::Future<T> future;
        auto promise = Promises::Promise<T>::Create(future);
        promise.CompleteSucceeded(std::move(value));
        return future;
    }

    void Request(FuzzedDataProvider& input)
    {
        const std::size_t proxy = input.ConsumeIntegralInRange<std::size_t>(0, m_secondDisposed ? 0 : 1);
        const auto& kind = kResponses[input.ConsumeIntegralInRange<std::size_t>(0, kResponses.size() - 1)];
        kind.Send(*m_proxies[proxy], kind.RequestName, m_endings);
        m_requestNames[proxy].push_back(kind.RequestName);
    }

    void Message(FuzzedDataProvider& input)
    {
        BridgeMessage message;
        const auto proxy = input.ConsumeIntegralInRange<std::size_t>(0, kProxyIds.size());
        message.ProxyId =
            proxy < kProxyIds.size() ? std::string(kProxyIds[proxy]) : input.ConsumeRandomLengthString(16);
        const auto mode = input.ConsumeIntegralInRange<std::size_t>(0, kModes.size());
        message.MessageMode = mode < kModes.size() ? std::string(kModes[mode]) : input.ConsumeRandomLengthString(16);
        // The id of a request this proxy sent (ids count from 1 per proxy), or any id.
        const auto& sent = m_requestNames[proxy < kProxyIds.size() ? proxy : 0];
        if (!sent.empty() && input.ConsumeBool())
        {
            const auto index = input.ConsumeIntegralInRange<std::size_t>(0, sent.size() - 1);
            message.RequestId = static_cast<std::int32_t>(index + 1);
            message.RequestName = sent[index];
        }
        else
        {
            message.RequestId = input.ConsumeIntegral<std::int32_t>();
            static constexpr std::array<const char*, 3> kServed = {kOneWayName, kTwoWayName, kTwoWayWithRequestName};
            const auto name = input.ConsumeIntegralInRange<std::size_t>(0, kServed.size());
            message.RequestName =
                name < kServed.size() ? std::string(kServed[name]) : input.ConsumeRandomLengthString(16);
        }
        message.ContentsJson = input.ConsumeRandomLengthString(512);
        m_android->SendFromAndroid(std::move(message));
    }

    void Frame()
    {
        m_android->DeliverHeld();
        m_clock->Advance(1.0 / 30);
        m_runtime.Tick();
    }

    // Its owner disposes the proxy; the manager forgets it too, or still hands it what comes for it.
    void DisposeSecondProxy(bool forget)
    {
        if (m_secondDisposed)
            return;
        m_secondDisposed = true;
        if (forget)
            m_manager->DisposeProxy(kProxyIds[1]);
        m_proxies[1]->Dispose();
        Require(m_proxies[1]->PendingRequestCount() == 0);
    }

    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock;
    Ruvadi::Engine::Runtime& m_runtime;
    Ruvadi::Engine::AndroidBridge m_bridge;
    std::shared_ptr<FakeManagedProxyManager> m_android = std::make_shared<FakeManagedProxyManager>();
    std::unique_ptr<NativeUtil::NativeProxyManager> m_manager =
        std::make_unique<NativeUtil::NativeProxyManager>(m_bridge, m_runtime);
    std::array<NativeUtil::NativeProxy*, 2> m_proxies{};
    std::array<std::vector<std::string>, 2> m_requestNames;
    Endings m_endings = std::make_shared<std::vector<int>>();
    bool m_unregistered = false;
    bool m_secondDisposed = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (Ruvadi::Fuzz::DiscardingLogStream::Install(), true);
    (void)quiet;
    FuzzedDataProvider input(data, size);
    static Stage stage;
    Bridge bridge(stage);
    bridge.Run(input);
    return 0;
}
