/*
 * Connects the native tracker library, its Java client class and the game server's settings calls
 * to futures that complete on the main thread. One bridge at a time is published in s_current by
 * InitializeAPIService, and the native callbacks find it there. A callback checks atomic flags and
 * queues its answer; the queued Finish method then completes the stored promise. Service changes
 * that involve the server reach the device only after the server has replied with success. Dispose
 * shuts the native client down, withdraws the bridge and fails whatever is still pending.
 */
#include "device/stridelink/BackgroundApiServiceImpl.h"

#include "device/stridelink/RpcHelper.h"
#include "device/stridelink/SecureZero.h"
#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkException.h"
#include "device/stridelink/StrideLinkHost.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/PlatformFacts.h"
#include "engine/Runtime.h"
#include "platform/mirrin/RpcException.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/device/BackgroundToken.msg.h"
#include "protocol/device/FitnessActions.msg.h"
#include "protocol/device/FitnessSchema.msg.h"
#include "protocol/device/GameBackgroundModeActions.msg.h"
#include "protocol/device/GameFitnessActions.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <exception>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Corvane::Platform::StrideLink
{

namespace Auth = Com::Corvaneproject::Platform::Auth;
namespace Protos = Corvane::Platform::Internal::Protos;
using Mirrin::Rpc::RpcStatus;

// The part of the bridge that native threads may read. The promises are ordinary members of the
// bridge and belong to the main thread, so the pending flags mirror whether each one is set. Being
// shared, the block stays valid for a callback that has loaded it even if the bridge is destroyed
// meanwhile.
struct BackgroundApiServiceImpl::CallbackState
{
    BackgroundApiServiceImpl* Owner = nullptr; // dereferenced on the main thread only
    std::shared_ptr<CallbackQueue> Queue;
    std::atomic<bool> PermissionInProgress{false};
    std::atomic<bool> PermissionPromisePending{false};
    std::atomic<bool> SessionInProgress{false};
    std::atomic<bool> SessionPromisePending{false};
};

namespace
{

constexpr const char* kNotInitialized = "Call InitializeAPIService before using";

// The current instance, as the native callbacks read it from any thread.
std::atomic<std::shared_ptr<BackgroundApiServiceImpl::CallbackState>> s_current;

// A settings reply that finds its bridge gone: the call fails like the requests pending at Dispose, so that no
// continuation of it (a device service's token refresh) reaches the bridge that is no longer there.
void FailGone(Promises::Promise<bool>& promise)
{
    SlLog::Error("Settings reply after the bridge was disposed: {0}", kNotInitialized);
    promise.CompleteFailed(MakeStrideLinkException(kNotInitialized));
}

[[nodiscard]] const char* NullText(bool present)
{
    return present ? "NOT NULL" : "NULL";
}
[[nodiscard]] const char* BoolText(bool value)
{
    return value ? "True" : "False";
}

// Native flag sets keep only the bits the enumeration names; anything above it is outside input, logged once per
// read and dropped.
template <typename E> [[nodiscard]] E KnownBits(std::uint64_t raw, E all, const char* what)
{
    // Example: with all = 0b0111 and raw = 0b1010, known is 0b0010; bit 3 is dropped and the
    // warning shows the raw value 10.
    const auto known = raw & static_cast<std::uint64_t>(all);
    if (known != raw)
        SlLog::Warn("{0}: native value {1} has bits the tracker does not know; they are ignored", what, raw);
    return static_cast<E>(known);
}

// A status is a single value and not a set of bits, so an unrecognised one cannot be trimmed and
// is replaced as a whole by Unknown.
[[nodiscard]] BgPermissionStatus KnownStatus(std::uint64_t raw, const char* what)
{
    const auto status = static_cast<BgPermissionStatus>(raw);
    if (IsKnown(status))
        return status;
    SlLog::Warn("{0}: native permission status {1} is not a known status; read as Unknown", what, raw);
    return BgPermissionStatus::Unknown;
}

[[nodiscard]] ApiError ToApiError(std::int32_t raw)
{
    return static_cast<ApiError>(raw);
}

// Whether a settings call (download or upload) succeeded; otherwise its error line is written. The upload's line
// ends in ", " as the tracker has always written it.
[[nodiscard]] bool SettingsCallSucceeded(RpcStatus status, bool replySucceeded, const std::string& replyStatus,
                                         const char* lineEnd)
{
    // Two layers have to agree: the transport status and the status inside the reply. A call that
    // arrived but was refused by the server gives false and logs both; for a failed transport the
    // reply's status is left out of the log.
    if (status == RpcStatus::Success && replySucceeded)
        return true;
    if (status == RpcStatus::Success)
        SlLog::Error("Rpc failed: Status {0} response status {1}{2}", Mirrin::Rpc::ToString(status), replyStatus,
                     lineEnd);
    else
        SlLog::Error("RPC failed RpcStatus: {0}", Mirrin::Rpc::ToString(status));
    return false;
}

// Native thread. Reads only the shared callback state; the bridge itself is never touched here.
void PermissionsCallback(std::uint64_t status) noexcept
{
    try
    {
        // The loaded copy keeps the state alive to the end of the callback, even if the main
        // thread withdraws the bridge from s_current in between.
        const auto state = s_current.load();
        if (!state)
        {
            SlLog::Error("PermissionsCallback: {0}", kNotInitialized);
            return;
        }
        // Both flags are needed. An answer that comes when no request is open is logged and
        // dropped here, before it reaches the queue.
        const bool pending = state->PermissionPromisePending.load();
        const bool inProgress = state->PermissionInProgress.load();
        if (!pending || !inProgress)
        {
            SlLog::Error("BackgroundApiServiceImpl Bad usage of callback: promise {0} in progress {1}",
                         NullText(pending), BoolText(inProgress));
            return;
        }
        // The owner pointer is only copied on this thread and is dereferenced when the queued work
        // runs.
        state->Queue->Enqueue([owner = state->Owner, status] { owner->FinishPermissionsRequestFromQueue(status); });
    }
    catch (...)
    {
        // A callback must never throw into the native library; the answer is lost and the log says why.
        SlLog::Error("PermissionsCallback: the answer could not be queued");
    }
}

// Native thread.
void SessionCallback(std::int32_t status) noexcept
{
    try
    {
        const auto state = s_current.load();
        if (!state)
        {
            SlLog::Error("SessionCallback: {0}", kNotInitialized);
            return;
        }
        SlLog::Info("SessionCallback: instance OK");
        const bool pending = state->SessionPromisePending.load();
        const bool inProgress = state->SessionInProgress.load();
        if (!pending || !inProgress)
        {
            SlLog::Error("Bad usage of callback: {0} {1}", NullText(pending), BoolText(inProgress));
            return;
        }
        // Any non-zero status counts as active, so 1 and -1 both arrive as true and 0 as false.
        state->Queue->Enqueue([owner = state->Owner, active = status != 0]
                              { owner->FinishSessionRequestFromQueue(active); });
    }
    catch (...)
    {
        SlLog::Error("SessionCallback: the answer could not be queued");
    }
}

} // namespace

// Fills the shared state but does not publish it. Until InitializeAPIService has run, native
// callbacks cannot reach this bridge.
BackgroundApiServiceImpl::BackgroundApiServiceImpl(std::shared_ptr<StrideLinkEntryPoints> entryPoints)
    : QueuedCallbackComponent("BackgroundApiServiceImpl"), m_native(std::move(entryPoints)),
      m_state(std::make_shared<CallbackState>())
{
    m_state->Owner = this;
    m_state->Queue = Queue();
}

BackgroundApiServiceImpl::~BackgroundApiServiceImpl()
{
    // A bridge that goes without Dispose must not stay reachable from the native callbacks.
    auto expected = m_state;
    // Clears the slot only if it still holds this bridge, so a successor that has already been
    // published stays. The exchange needs a copy to compare with, because it overwrites that
    // variable when the comparison fails.
    s_current.compare_exchange_strong(expected, nullptr);
}

bool BackgroundApiServiceImpl::IsCurrentInstance() const
{
    // Compares the shared state by identity: a bridge that was replaced or disposed gets false
    // here even though its own state still exists.
    return s_current.load() == m_state;
}
bool BackgroundApiServiceImpl::HasCurrentInstance()
{
    return s_current.load() != nullptr;
}
bool BackgroundApiServiceImpl::PermissionRequestInProgress() const
{
    return m_state->PermissionInProgress.load();
}
bool BackgroundApiServiceImpl::SessionRequestInProgress() const
{
    return m_state->SessionInProgress.load();
}

bool BackgroundApiServiceImpl::InitializeAPIService(const std::string& host, std::int32_t intVersion,
                                                    const std::string& productName, const std::string& version,
                                                    const std::string& tokenIdentifier, Mirrin::IMirrinPlugin* plugin)
{
    // The earlier bridge must be disposed while it is still the published one. Once s_current has
    // changed, its Dispose would return at once, without shutting down the client or failing its
    // pending requests. Initialising the same bridge again skips this.
    if (const auto other = s_current.load(); other && other != m_state)
        other->Owner->Dispose();
    m_host = host;
    m_buildNumber = intVersion;
    m_productName = productName;
    m_version = version;
    m_tokenIdentifier = tokenIdentifier;
    m_plugin = plugin;
    // Without a plugin there is no RPC helper. ConfigureServices with the server then answers
    // false, and GetAndUpdateBackgroundToken logs and returns.
    m_rpc = plugin != nullptr ? std::make_unique<Util::RpcHelper>(*plugin) : nullptr;
    // Published before the native client starts, so a callback during the start already finds its
    // state. The bridge also stays current when the start fails, which lets a later Dispose do its
    // work.
    s_current.store(m_state);
    m_clientStatus = StartNativeClient();
    return m_clientStatus == ApiError::Success;
}

// Loads the libraries, finds the Java client, initialises it with the current activity and then
// configures the native core. Each missing piece is turned into an exception, so a single handler
// logs it and answers InternalError.
ApiError BackgroundApiServiceImpl::StartNativeClient()
{
    ApiError result = ApiError::InternalError;
    try
    {
        const auto* bridge = Ruvadi::Engine::PlatformFacts::Of(GetRuntime()).Bridge();
        if (bridge == nullptr)
            throw std::runtime_error("no Android bridge");
        const auto system = bridge->FindClass(kSystemClass);
        if (system == nullptr)
            throw std::runtime_error("ClassNotFoundException: java.lang.System");
        // Both libraries are loaded, in this order, before the client class is looked up. A call
        // that gives no answer counts as a failed load and ends the start.
        for (const char* library : {kPluginLibrary, kTrackerLibrary})
        {
            if (!system->CallStatic("loadLibrary", {std::string(library)}))
                throw std::runtime_error("UnsatisfiedLinkError: no loadLibrary");
        }
        m_client = bridge->FindClass(kClientClass);
        if (m_client == nullptr)
            throw std::runtime_error(std::string("ClassNotFoundException: ") + kClientClass);
        const auto player = bridge->FindClass(Ruvadi::Engine::AndroidBridge::kPlayerClass);
        // A missing player class or activity does not end the start; the context is then an empty
        // value, which is still passed to initializeClient. CallClientStatic uses the same stored
        // context later.
        m_context = player != nullptr ? player->GetStatic("currentActivity").value_or(std::monostate{})
                                      : Ruvadi::Engine::AndroidValue{};
        const auto answer = m_client->CallStatic("initializeClient", {m_context});
        // The pointer refers into answer, so it is valid only while that variable lives. An empty
        // answer and one of another type both give null and are treated as a failure.
        const auto* code = answer ? std::get_if<std::int32_t>(&*answer) : nullptr;
        if (code == nullptr)
            throw std::runtime_error("initializeClient gave no int");
        result = ToApiError(*code);
    }
    catch (const std::exception& e)
    {
        SlLog::Error("Loading native library failed");
        Ruvadi::Engine::EngineLog::WriteException(e);
        // With the class reference gone, later CallClientStatic calls return without doing
        // anything.
        m_client.reset();
        return ApiError::InternalError;
    }

    // The text pointers refer to members of the bridge, not to the caller's arguments, so they
    // stay valid after this method returns, until the next initialisation assigns new texts.
    const Interop::CoreConfiguration configuration{.hostPort = m_host.c_str(),
                                                   .appVersion = m_buildNumber,
                                                   .productName = m_productName.c_str(),
                                                   .productVersion = m_version.c_str()};
    m_native->Call(m_native->BGCoreConfigure, static_cast<std::int32_t>(ApiError::InternalError), configuration);
    // The value returned is the code from initializeClient; BGCoreConfigure has been called
    // whatever that code was.
    return result;
}

// Failures stop here with a log line, so a Java error does not undo or interrupt the native
// configuration made just before.
void BackgroundApiServiceImpl::CallClientStatic(const char* method)
{
    if (m_client == nullptr)
        return;
    try
    {
        m_client->CallStatic(method, {m_context});
    }
    catch (const std::exception& e)
    {
        SlLog::Error("{0} failed: {1}", method, e.what());
    }
}

// The native set is replaced first, then the Java side is told to initialise its background
// service, also when services is empty. Both outcomes go to the log only.
void BackgroundApiServiceImpl::ApplyConfiguration(BgService services)
{
    SlLog::Info("Calling BGConfigure {0}", ToString(services));
    const auto result =
        ToApiError(m_native->Call(m_native->BGConfigure, static_cast<std::int32_t>(ApiError::InternalError),
                                  static_cast<std::uint64_t>(services)));
    SlLog::Info("BGConfigure returns {0}", ToString(result));
    CallClientStatic("initializeBackgroundService");
}

Promises::Future<bool> BackgroundApiServiceImpl::ConfigureServices(BgService services, bool updateServerSettings)
{
    // The device-only path answers true as soon as the calls are made. It needs no RPC helper,
    // which is why OnLogout can use it.
    if (!updateServerSettings)
    {
        ApplyConfiguration(services);
        return Promises::PromiseUtil::GetSucceededFuture(true);
    }
    Promises::Future<bool> future;
    auto promise = Promises::Promise<bool>::Create(future);
    if (m_rpc == nullptr)
    {
        SlLog::Error("ConfigureServices: {0}", kNotInitialized);
        // An uninitialised bridge completes with false rather than failing, so callers handle it
        // like a refused settings call.
        promise.CompleteSucceeded(false);
        return future;
    }
    // Asking for the set the device already has means fetching the server's settings and applying
    // those; any other set is sent to the server. With Fitness configured, a request for Fitness
    // downloads, while Fitness and Awareness together upload.
    if (services == ConfiguredServices())
        SendSettingsDownload(promise);
    else
        SendSettingsUpload(services, promise);
    return future;
}

void BackgroundApiServiceImpl::SendSettingsDownload(Promises::Promise<bool> promise)
{
    // The reply can arrive after the bridge is gone. The handler captures a raw this and therefore
    // has to check this token before it touches a member.
    std::weak_ptr<int> life = m_life;
    auto request = m_rpc->CreateActionRequest<Protos::GetStrideLinkSettingsResponseProto>(
        static_cast<std::int32_t>(Protos::GameFitnessAction::GET_STRIDE_LINK_SETTINGS),
        Protos::GetStrideLinkSettingsRequestProto{}.ToByteArray(),
        [this, life, promise](Protos::GetStrideLinkSettingsResponseProto reply, RpcStatus status) mutable
        {
            if (life.expired())
            {
                FailGone(promise);
                return;
            }
            const bool succeeded = SettingsCallSucceeded(
                status, reply.Status == Protos::GetStrideLinkSettingsResponseProto::Types::Status::SUCCESS,
                Ruvadi::Protocol::EnumNameOrNumber(reply.Status), "");
            if (succeeded)
            {
                // The set is built from nothing and then replaces the device's. If the server has
                // Fitness and Sensor on and Awareness off, exactly Fitness and Sensor are applied,
                // whatever was configured before.
                const auto& settings = reply.StrideLinkSettings.Get();
                BgService services = BgService::Unset;
                if (settings.FitnessServiceEnabled)
                    services = services | BgService::Fitness;
                if (settings.AwarenessServiceEnabled)
                    services = services | BgService::Awareness;
                if (settings.SensorServiceEnabled)
                    services = services | BgService::Sensor;
                ApplyConfiguration(services);
            }
            // A refused or failed download answers false and leaves the device's configuration as
            // it was.
            promise.CompleteSucceeded(succeeded);
        });
    // A request that could not be sent is answered here, so the caller's future is not left open.
    if (!m_rpc->SendRpc(request))
        promise.CompleteSucceeded(false);
}

void BackgroundApiServiceImpl::SendSettingsUpload(BgService services, Promises::Promise<bool> promise)
{
    Protos::UpdateStrideLinkSettingsRequestProto upload;
    auto& settings = upload.StrideLinkSettings.Mutable();
    // Each flag is written explicitly, so a service missing from the set is sent as switched off
    // and not left out of the message.
    settings.FitnessServiceEnabled = HasAny(services, BgService::Fitness);
    settings.AwarenessServiceEnabled = HasAny(services, BgService::Awareness);
    settings.SensorServiceEnabled = HasAny(services, BgService::Sensor);
    std::weak_ptr<int> life = m_life;
    auto request = m_rpc->CreateActionRequest<Protos::UpdateStrideLinkSettingsResponseProto>(
        static_cast<std::int32_t>(Protos::GameFitnessAction::UPDATE_STRIDE_LINK_SETTINGS), upload.ToByteArray(),
        [this, life, services, promise](Protos::UpdateStrideLinkSettingsResponseProto reply, RpcStatus status) mutable
        {
            if (life.expired())
            {
                FailGone(promise);
                return;
            }
            const bool succeeded = SettingsCallSucceeded(
                status, reply.Status == Protos::UpdateStrideLinkSettingsResponseProto::Types::Status::SUCCESS,
                Ruvadi::Protocol::EnumNameOrNumber(reply.Status), ", ");
            // The device follows the server: the requested set, captured when the call was made,
            // is applied only once the server has accepted it. After a refusal the device keeps
            // its old set.
            if (succeeded)
                ApplyConfiguration(services);
            promise.CompleteSucceeded(succeeded);
        });
    if (!m_rpc->SendRpc(request))
        promise.CompleteSucceeded(false);
}

// Registers this device type with the server and passes the returned token to the native library.
// There is no future to wait on, so callers learn the outcome from the log alone.
void BackgroundApiServiceImpl::GetAndUpdateBackgroundToken()
{
    SlLog::Info("Calling GetAndUpdateBackgroundToken");
    if (m_rpc == nullptr)
    {
        SlLog::Error("GetAndUpdateBackgroundToken: {0}", kNotInitialized);
        return;
    }
    Auth::RegisterBackgroundDeviceActionProto registration;
    registration.DeviceType = m_tokenIdentifier;
    std::weak_ptr<int> life = m_life;
    auto request = m_rpc->CreateActionRequest<Auth::RegisterBackgroundDeviceResponseProto>(
        static_cast<std::int32_t>(Protos::GameBackgroundModeAction::REGISTER_BACKGROUND_SERVICE),
        registration.ToByteArray(),
        [this, life](Auth::RegisterBackgroundDeviceResponseProto reply, RpcStatus status)
        {
            if (life.expired())
                return;
            try
            {
                // A successful reply without a token still makes the call, with null, and the
                // library then receives a null pointer and size 0.
                if (status == RpcStatus::Success &&
                    reply.Status == Auth::RegisterBackgroundDeviceResponseProto::Types::Status::SUCCESS)
                    UpdateBackgroundToken(reply.Token.HasValue() ? &reply.Token.Get() : nullptr);
                else
                    SlLog::Warn("Rpc Failed: RpcStatus {0} Status {1}", Mirrin::Rpc::ToString(status),
                                Ruvadi::Protocol::EnumNameOrNumber(reply.Status));
            }
            catch (const Mirrin::Rpc::RpcException& e)
            {
                SlLog::Error("Rpc {0} Failed. Exception {1}", e.RpcId, static_cast<std::int32_t>(e.Status));
            }
            // The reply's copy of the token goes with this scope; its bytes are wiped first.
            if (reply.Token.HasValue())
                SecureZero(reply.Token.Mutable().Token);
        });
    m_rpc->SendRpc(request);
}

// With null the library gets a null pointer and length 0, the form OnLogout uses. Otherwise the
// token is serialised, copied into a byte buffer and passed with its length.
ApiError BackgroundApiServiceImpl::UpdateBackgroundToken(const Auth::BackgroundToken* token)
{
    constexpr auto kFailed = static_cast<std::int32_t>(ApiError::InternalError);
    if (token == nullptr)
        return ToApiError(m_native->Call(m_native->BGUpdateBackgroundToken, kFailed,
                                         static_cast<const std::uint8_t*>(nullptr), std::int32_t{0}));
    std::string serialized = token->ToByteArray();
    // The library gets a buffer of exactly the serialized size, valid for the call only.
    std::vector<std::uint8_t> buffer(serialized.begin(), serialized.end());
    // The string is no longer needed once the buffer is filled, so it is overwritten before the
    // native call; the buffer follows as soon as the call returns.
    SecureZero(serialized);
    const auto result = ToApiError(m_native->Call(m_native->BGUpdateBackgroundToken, kFailed,
                                                  static_cast<const std::uint8_t*>(buffer.data()),
                                                  static_cast<std::int32_t>(buffer.size())));
    SecureZero(buffer);
    return result;
}

BgService BackgroundApiServiceImpl::ServicesAvailable()
{
    const auto raw = m_native->Call(m_native->BGServicesAvailable, std::int32_t{0});
    // Going through the unsigned 32-bit type avoids sign extension. A raw -1 becomes
    // 0x00000000FFFFFFFF; widened directly it would be 0xFFFFFFFFFFFFFFFF and set the upper 32
    // bits as well.
    return KnownBits(static_cast<std::uint32_t>(raw), kAllServices, "BGServicesAvailable");
}

BgService BackgroundApiServiceImpl::ConfiguredServices()
{
    return KnownBits(m_native->Call(m_native->BGConfiguredServices, std::uint64_t{0}), kAllServices,
                     "BGConfiguredServices");
}

BgPermission BackgroundApiServiceImpl::PermissionsRequired(BgService service)
{
    // The answer is a set and can name several permissions for one service, hence the bit filter
    // here and the single-value check in PermissionStatus.
    return KnownBits(
        m_native->Call(m_native->BGPermissionsRequired, std::uint64_t{0}, static_cast<std::uint64_t>(service)),
        kAllPermissions, "BGPermissionsRequired");
}

BgPermissionStatus BackgroundApiServiceImpl::PermissionStatus(BgPermission permission)
{
    return KnownStatus(
        m_native->Call(m_native->BGPermissionStatus, std::uint64_t{0}, static_cast<std::uint64_t>(permission)),
        "BGPermissionStatus");
}

// Allows one permission request at a time, because there is one promise slot. A second call gets a
// failed future, and the first request is not disturbed.
Promises::Future<BgPermissionStatus> BackgroundApiServiceImpl::RequestPermission(BgPermission permission)
{
    if (m_state->PermissionInProgress.load())
    {
        SlLog::Error("Permission request already in progress");
        return Promises::PromiseUtil::GetFailedFuture<BgPermissionStatus>(
            MakeStrideLinkException("Permission request already in progress"));
    }
    // Marked before the call: the native side may answer on another thread before the call returns.
    m_state->PermissionInProgress.store(true);
    Promises::Future<BgPermissionStatus> future;
    // The promise is stored before its flag is raised, and both come before the native call.
    // PermissionsCallback drops an answer if either flag is still false, so raising one later
    // could lose a quick reply.
    m_permissionPromise = Promises::Promise<BgPermissionStatus>::Create(future);
    m_state->PermissionPromisePending.store(true);
    const auto started =
        m_native->Call(m_native->BGRequestPermission, static_cast<std::int32_t>(ApiError::InternalError),
                       static_cast<std::uint64_t>(permission), &PermissionsCallback);
    // A request that did not start is answered here with Unknown as a normal result, not a
    // failure. The in-progress flag is cleared first, so the caller can ask again from its
    // continuation.
    if (started != 0)
    {
        m_state->PermissionInProgress.store(false);
        CompletePermissionsRequest(BgPermissionStatus::Unknown);
    }
    return future;
}

void BackgroundApiServiceImpl::FinishPermissionsRequestFromQueue(std::uint64_t nativeStatus)
{
    // Work queued earlier can run after the bridge was replaced or disposed. Its answer is not
    // used, and anything still waiting is failed.
    if (!IsCurrentInstance())
    {
        SlLog::Error("FinishPermissionsRequest: {0}", kNotInitialized);
        FailPending(kNotInitialized);
        return;
    }
    if (!m_permissionPromise || !m_state->PermissionInProgress.load())
    {
        // A second answer to one request: the first has completed it.
        SlLog::Error("BackgroundApiServiceImpl Bad usage of callback: promise {0} in progress {1}",
                     NullText(m_permissionPromise.has_value()), BoolText(m_state->PermissionInProgress.load()));
        return;
    }
    // The status travels in the low 32 bits.
    const auto status = KnownStatus(nativeStatus & 0xFFFFFFFFu, "PermissionsCallback");
    // While the plugin is paused the answer is held until the end of the frame. The in-progress
    // flag stays set until then, so a new request in between is refused and cannot take over the
    // promise slot.
    if (m_plugin != nullptr && m_plugin->GetPluginState() == Mirrin::PluginState::Pause)
    {
        RunAtEndOfFrame(
            [this, status]
            {
                m_state->PermissionInProgress.store(false);
                CompletePermissionsRequest(status);
            });
        return;
    }
    // Cleared before the promise completes: a continuation that asks for the next permission
    // straight away would otherwise be refused as already in progress.
    m_state->PermissionInProgress.store(false);
    CompletePermissionsRequest(status);
}

void BackgroundApiServiceImpl::CompletePermissionsRequest(BgPermissionStatus status)
{
    // The promise may already be gone when the end-of-frame work runs, for example after
    // FailPending, and then there is nothing left to complete.
    if (!m_permissionPromise)
        return;
    // The promise is taken out and its slot emptied before it completes. A continuation can call
    // RequestPermission and store a new promise there, which a reset afterwards would throw away.
    auto promise = *m_permissionPromise;
    m_permissionPromise.reset();
    m_state->PermissionPromisePending.store(false);
    promise.CompleteSucceeded(status);
}

bool BackgroundApiServiceImpl::LocationDataIsAvailableInBackground()
{
    return m_native->Call(m_native->BGIsLocationDataAvailableInBackground, std::int32_t{0}) != 0;
}

bool BackgroundApiServiceImpl::HasPreciseLocationAccess()
{
    return m_native->Call(m_native->BGHasPreciseLocationAccess, std::int32_t{0}) != 0;
}

bool BackgroundApiServiceImpl::CreateBreadcrumbSession(const BreadcrumbSessionInfo& info)
{
    // The text pointers refer into info and are valid only while the caller keeps it, so they
    // serve for this one call.
    const Interop::BreadcrumbSessionInfoInternal native{.context = info.context.c_str(),
                                                        .durationS = info.durationS,
                                                        .minUpdateIntervalS = info.minUpdateIntervalS,
                                                        .notificationMessage = info.notificationMessage.c_str()};
    Ruvadi::Engine::EngineLog::Write(
        Ruvadi::Engine::LogType::Log,
        Ruvadi::Core::Format("Calling BGCreateBreadcrumbSession with sessionInfo: {0} {1} {2}", info.context,
                             info.durationS, info.minUpdateIntervalS));
    // An answer of 0 means the session was created; any other code becomes false.
    return m_native->Call(m_native->BGCreateBreadcrumbSession, static_cast<std::int32_t>(ApiError::InternalError),
                          native) == 0;
}

// Follows the same steps as RequestPermission with its own flags and promise, so a session request
// and a permission request can be open together. A second session request gets a failed future,
// whereas a native refusal to start completes with false.
Promises::Future<bool> BackgroundApiServiceImpl::EnableBreadcrumbSession(const std::string& sessionId, bool enabled)
{
    if (m_state->SessionInProgress.load())
    {
        SlLog::Error("Enable session request already in progress");
        return Promises::PromiseUtil::GetFailedFuture<bool>(
            MakeStrideLinkException("Enable session request already in progress"));
    }
    SlLog::Info("sessionEnableInProgress = true");
    m_state->SessionInProgress.store(true);
    Promises::Future<bool> future;
    m_sessionPromise = Promises::Promise<bool>::Create(future);
    m_state->SessionPromisePending.store(true);
    SlLog::Info("Calling BGEnableBreadcrumbSession for {0} {1}", sessionId, BoolText(enabled));
    const auto started =
        m_native->Call(m_native->BGEnableBreadcrumbSession, static_cast<std::int32_t>(ApiError::InternalError),
                       sessionId.c_str(), std::int32_t{enabled ? 1 : 0}, &SessionCallback);
    if (started != 0)
    {
        // No callback is awaited after a failed start, so the flags and the slot are cleared here;
        // otherwise later session requests would be refused as in progress.
        m_state->SessionInProgress.store(false);
        auto promise = *m_sessionPromise;
        m_sessionPromise.reset();
        m_state->SessionPromisePending.store(false);
        promise.CompleteSucceeded(false);
    }
    return future;
}

void BackgroundApiServiceImpl::FinishSessionRequestFromQueue(bool status)
{
    if (!IsCurrentInstance())
    {
        SlLog::Error("FinishSessionRequest: {0}", kNotInitialized);
        FailPending(kNotInitialized);
        return;
    }
    // The flags were checked when the answer was queued, but two answers can be queued before the
    // first one runs. The first empties the slot, and the second ends here.
    if (!m_sessionPromise || !m_state->SessionInProgress.load())
    {
        SlLog::Error("Bad usage of callback: {0} {1}", NullText(m_sessionPromise.has_value()),
                     BoolText(m_state->SessionInProgress.load()));
        return;
    }
    m_state->SessionInProgress.store(false);
    // Flags and slot are back in their idle state before completion, so the continuation can start
    // the next session request.
    auto promise = *m_sessionPromise;
    m_sessionPromise.reset();
    m_state->SessionPromisePending.store(false);
    promise.CompleteSucceeded(status);
    SlLog::Info("Session callback complete: {0}", BoolText(status));
}

BreadcrumbSessionState BackgroundApiServiceImpl::QueryBreadcrumbSession(const std::string& sessionId)
{
    // Starts out as an ended session, so a call that writes nothing reads as 0 seconds and
    // inactive.
    Interop::BreadcrumbSessionState native{.remainingDurationS = 0, .sessionActive = 0};
    m_native->Call(m_native->BGQueryBreadcrumbSession, static_cast<std::int32_t>(ApiError::InternalError),
                   sessionId.c_str(), &native);
    // A negative duration overrides the active flag: -5 seconds with sessionActive = 1 is returned
    // as 0 seconds and inactive.
    if (native.remainingDurationS < 0)
    {
        SlLog::Warn("BGQueryBreadcrumbSession for {0}: remaining duration {1} is negative; read as an ended session",
                    sessionId, native.remainingDurationS);
        return BreadcrumbSessionState{.remainingDurationS = 0, .sessionActive = false};
    }
    return BreadcrumbSessionState{.remainingDurationS = native.remainingDurationS,
                                  .sessionActive = native.sessionActive != 0};
}

DateTime BackgroundApiServiceImpl::LastFitnessDataReceivedTime()
{
    const auto seconds = m_native->Call(m_native->BGLastFitnessDataReceivedTime, std::uint64_t{0});
    // The clock's range ends in the year 2262; a later time is outside input.
    constexpr auto kMaxSeconds =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(DateTime::duration::max()).count());
    // Checked before the conversion, which would overflow the clock's tick count. With nanosecond
    // ticks the limit is 9223372036 seconds, so 9223372037 already reads as none.
    if (seconds > kMaxSeconds)
    {
        SlLog::Warn("BGLastFitnessDataReceivedTime: {0} seconds is out of range; read as none", seconds);
        return DateTime{};
    }
    // A native value of 0 gives the default DateTime, the same value that stands for none above.
    return DateTime{} + std::chrono::seconds(static_cast<std::int64_t>(seconds));
}

// Hands the library a null token and then configures the empty set on the device only. The
// server's settings are not touched, so the choices stored there are kept.
void BackgroundApiServiceImpl::OnLogout()
{
    SlLog::Info("BackgroundApiService.OnLogout");
    UpdateBackgroundToken(nullptr);
    ConfigureServices(BgService::Unset, false).Dispose();
}

void BackgroundApiServiceImpl::Dispose()
{
    // Only the published bridge may shut the native client down. One that was replaced, or is
    // disposed a second time, returns here and leaves its successor's client running.
    if (!IsCurrentInstance())
        return;
    m_client.reset();
    const auto result = ToApiError(
        m_native->Call(m_native->BackgroundShutdownClient, static_cast<std::int32_t>(ApiError::InternalError)));
    if (result != ApiError::Success)
        SlLog::Error("ShutdownClient failed: {0}", ToString(result));
    auto expected = m_state;
    // Withdrawn before the pending promises fail, so their continuations find no current instance
    // and new native callbacks are turned away.
    s_current.compare_exchange_strong(expected, nullptr);
    FailPending(kNotInitialized);
}

// Ends both kinds of request with the same error. Calling it again does no harm, because the slots
// are then empty and only the flags are cleared once more.
void BackgroundApiServiceImpl::FailPending(const std::string& message)
{
    m_state->PermissionInProgress.store(false);
    m_state->SessionInProgress.store(false);
    if (m_permissionPromise)
    {
        // Taken out of its slot before failing, as in CompletePermissionsRequest, because the
        // error continuation may start a new request.
        auto promise = *m_permissionPromise;
        m_permissionPromise.reset();
        m_state->PermissionPromisePending.store(false);
        promise.CompleteFailed(MakeStrideLinkException(message));
    }
    if (m_sessionPromise)
    {
        auto promise = *m_sessionPromise;
        m_sessionPromise.reset();
        m_state->SessionPromisePending.store(false);
        promise.CompleteFailed(MakeStrideLinkException(message));
    }
}

void BackgroundApiServiceImpl::OnDestroy()
{
    Dispose();
    // Needed for a bridge that is not the current one: Dispose returns early for it, and its open
    // promises would otherwise stay unanswered. After a full Dispose this finds nothing to fail.
    FailPending(kNotInitialized);
    QueuedCallbackComponent::OnDestroy();
}

BackgroundApiServiceImpl& BackgroundApiServiceFactory::Make(Ruvadi::Engine::Runtime& runtime,
                                                            std::shared_ptr<StrideLinkEntryPoints> entryPoints)
{
    // The new component sits on the tracker's host object and is not yet the current instance; the
    // caller still has to run InitializeAPIService on it.
    return StrideLinkHost::Instance(runtime).AddComponent<BackgroundApiServiceImpl>(std::move(entryPoints));
}

} // namespace Corvane::Platform::StrideLink
