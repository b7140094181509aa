/*
 * Lets a test steer each neighbour through public fields and read back what the code under test
 * did with it. Failure flags, name sets and the login flag are set before a call; stored files,
 * sent actions, added records and log lines are looked at afterwards. The file manager, uploader,
 * log handler and scripted RPC manager guard their stored data with a mutex inside their methods.
 * That lock does not cover a test that touches a public field directly, so such access belongs
 * where no other thread is calling the fake.
 */
#pragma once
// Hand-written fakes of the recorders' neighbours, shared by the telemetry tests: the login state, an RPC manager
// that is only ever present, the uploader and the sampling settings.

#include "login/api/IAuthService.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/mirrin/RpcFuture.h"
#include "telemetry/ILogHandler.h"
#include "telemetry/ITelemetryFileManager.h"
#include "telemetry/ITelemetrySampling.h"
#include "telemetry/ITelemetryUploader.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::Testing
{

// What the telemetry reads of the login: connected, minor, and the connection event. The rest of the service is
// never called by the telemetry; those members answer empty.
class FakeAuthService final : public Corvane::Platform::Auth::IAuthService
{
public:
    using AuthListenerId = Corvane::Platform::Auth::AuthListenerId;
    using AuthResult = Corvane::Platform::Auth::AuthResult;

    // Reads the public flag. A test that sets Connected itself changes the state silently, while
    // Connect also tells the listeners.
    [[nodiscard]] bool IsConnected() const override { return Connected; }
    [[nodiscard]] bool IsMinor() const override { return Minor; }
    // Ids start at 1 because the counter is raised before use, so the 0 returned by the other Add
    // members never names a listener here.
    AuthListenerId AddOnConnected(std::function<void(bool)> listener) override
    {
        m_onConnected.emplace_back(++m_nextId, std::move(listener));
        return m_nextId;
    }
    void RemoveOnConnected(AuthListenerId listener) override
    {
        // Removes by id; an id that is unknown or already removed changes nothing.
        std::erase_if(m_onConnected, [listener](const auto& entry) { return entry.first == listener; });
    }
    // Lets a test check that an object has taken its listener back, for instance on destruction.
    [[nodiscard]] std::size_t ConnectedListeners() const { return m_onConnected.size(); }

    void Connect(bool connected)
    {
        // Set before the listeners run, so that one which asks IsConnected from inside its call
        // already sees the new state.
        Connected = connected;
        // The loop runs over a copy, because a listener may add or remove listeners while it is
        // called, which would invalidate iterators into the member. One removed during the round
        // is still called in that round.
        const auto listeners = m_onConnected;
        for (const auto& [id, listener] : listeners)
            listener(connected);
    }

    AuthListenerId AddOnAuthorizationRevoked(std::function<void(const AuthResult&)>) override { return 0; }
    void RemoveOnAuthorizationRevoked(AuthListenerId) override {}
    AuthListenerId AddOnLogout(std::function<void()>) override { return 0; }
    void RemoveOnLogout(AuthListenerId) override {}
    [[nodiscard]] std::string ServerHost() const override { return {}; }
    [[nodiscard]] std::string ActiveAuthProviderId() const override { return {}; }
    [[nodiscard]] bool CachedCredentialsExist() const override { return false; }
    [[nodiscard]] std::string CachedAuthProviderId() const override { return {}; }
    void SetCachedAuthProviderId(const std::string&) override {}
    [[nodiscard]] bool FirstTimeAuthCompleted() const override { return false; }
    [[nodiscard]] bool MetricsDisabled() const override { return false; }
    [[nodiscard]] bool UserAboveMinimumMarketingAge() const override { return true; }
    [[nodiscard]] bool IsActiveAuthProviderDeprecated() const override { return false; }
    void RegisterAuthProviders(std::vector<std::shared_ptr<Corvane::Platform::Auth::IAuthProvider>>) override {}
    Corvane::Platform::Promises::Future<AuthResult> Login(const std::string&,
                                                          const Corvane::Platform::Auth::IAuthProviderOptions*,
                                                          Corvane::Platform::Auth::AuthSessionOptions) override
    {
        // Throwing makes an unexpected login visible at once, where an invented result could let
        // the test go on.
        throw std::logic_error("the telemetry never logs in");
    }
    Corvane::Platform::Promises::Future<AuthResult> LoginWithCachedCredentials() override
    {
        throw std::logic_error("the telemetry never logs in");
    }
    Corvane::Platform::Promises::Future<> Logout() override { throw std::logic_error("the telemetry never logs out"); }
    void CancelPendingLogin() override {}
    void DebugClearCachedData() override {}

    bool Connected = false;
    bool Minor = false;

private:
    std::vector<std::pair<AuthListenerId, std::function<void(bool)>>> m_onConnected;
    AuthListenerId m_nextId = 0;
};

// The members of an RPC manager that no telemetry fake uses: batches, cancels, hooks and the task queue.
class RpcManagerStub : public Corvane::Platform::Mirrin::Rpc::IRpcManager
{
public:
    using ActionRequestPtr = Corvane::Platform::Mirrin::Rpc::ActionRequestPtr;
    using ActionHook = Corvane::Platform::Mirrin::Rpc::ActionHook;
    using HookId = Corvane::Platform::Mirrin::Rpc::HookId;

    void SetDebugInfo(const std::string&) override {}
    // The batch form drops its requests and calls no callback.
    std::int32_t Send(std::vector<ActionRequestPtr>, std::int32_t, std::int32_t) override { return 0; }
    void Cancel(std::int32_t) override {}
    HookId AddPreAction(ActionHook) override { return {}; }
    void RemovePreAction(HookId) override {}
    HookId AddPostAction(ActionHook) override { return {}; }
    void RemovePostAction(HookId) override {}
    [[nodiscard]] Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& TaskQueue() const override
    {
        // A reference has to refer to something and there is no queue here, so throwing is the
        // only honest answer.
        throw std::logic_error("not used by the telemetry");
    }
};

// The recorders only ask whether an RPC manager exists; any call into it is a bug of the test.
class PresentRpcManager final : public RpcManagerStub
{
public:
    using RpcManagerStub::Send;

    [[nodiscard]] std::int32_t PendingRequestCount() const override { return 0; }
    [[nodiscard]] ActionRequestPtr CreateActionRequest(std::int32_t, std::string,
                                                       Corvane::Platform::Mirrin::Rpc::ActionCallback,
                                                       Corvane::Platform::Mirrin::Tasks::TokenPtr) override
    {
        throw std::logic_error("not used by the recorders");
    }
    [[nodiscard]] std::shared_ptr<const Corvane::Platform::Mirrin::Rpc::IActionResponse>
    CreateActionResponse(std::int32_t, Corvane::Platform::Mirrin::Rpc::RpcStatus,
                         Corvane::Platform::Mirrin::Rpc::PayloadBytes) const override
    {
        throw std::logic_error("not used by the recorders");
    }
    // An override hides every base overload of the same name, so the using declaration above keeps
    // the batch Send callable beside this one. The request is dropped and never answered.
    std::int32_t Send(ActionRequestPtr, std::int32_t, std::int32_t) override { return 0; }
};

// An RPC manager that keeps every sent action; the test answers each with a status of its choice, as the plug-in
// would on the main thread.
class ScriptedRpcManager final : public RpcManagerStub
{
public:
    using RpcManagerStub::Send;
    using RpcStatus = Corvane::Platform::Mirrin::Rpc::RpcStatus;

    // One sent action as the test sees it. The callback is a copy, so it can still be run after
    // the request object is gone.
    struct Sent
    {
        std::int32_t Method = 0;
        std::string Payload;
        Corvane::Platform::Mirrin::Rpc::ActionCallback Callback;
        std::int32_t TimeoutMs = 0;
        std::int32_t RetryDelayMs = 0;
    };

    [[nodiscard]] std::int32_t PendingRequestCount() const override
    {
        std::lock_guard lock(m_lock);
        return static_cast<std::int32_t>(Pending.size());
    }
    // Keeps the real callback aside in m_callbacks and gives the request an empty one. Send later
    // joins the two again, and Answer is what finally runs the callback.
    [[nodiscard]] ActionRequestPtr CreateActionRequest(std::int32_t method, std::string payload,
                                                       Corvane::Platform::Mirrin::Rpc::ActionCallback callback,
                                                       Corvane::Platform::Mirrin::Tasks::TokenPtr) override
    {
        // Throws before anything is stored, so a failed create leaves no callback behind for a
        // later Send to pick up.
        if (FailCreate)
            throw std::runtime_error("create failed");
        auto stored = std::make_shared<Corvane::Platform::Mirrin::Rpc::ActionCallback>(std::move(callback));
        m_callbacks.push_back(stored);
        return std::make_shared<Corvane::Platform::Mirrin::Rpc::ActionRequest>(
            method, std::move(payload), [](std::shared_ptr<const Corvane::Platform::Mirrin::Rpc::IActionResponse>) {});
    }
    [[nodiscard]] std::shared_ptr<const Corvane::Platform::Mirrin::Rpc::IActionResponse>
    CreateActionResponse(std::int32_t id, RpcStatus status,
                         Corvane::Platform::Mirrin::Rpc::PayloadBytes payload) const override
    {
        return std::make_shared<Corvane::Platform::Mirrin::Rpc::ActionResponse>(id, status, std::move(payload));
    }
    std::int32_t Send(ActionRequestPtr request, std::int32_t timeoutMs, std::int32_t retryDelayMs) override
    {
        // Throws before Pending grows, so a failed send is neither counted nor answerable.
        if (FailSend)
            throw std::runtime_error("send failed");
        std::lock_guard lock(m_lock);
        // Takes the callback created last, so each Send has to follow its own CreateActionRequest
        // before another is created. After create A, create B, a send of A would carry B's
        // callback. At least one request must have been created here.
        Pending.push_back({request->Method(), request->Payload(), *m_callbacks.back(), timeoutMs, retryDelayMs});
        return ++m_lastId;
    }

    // Answers the oldest pending action with the status.
    void Answer(RpcStatus status)
    {
        // Moved out under the lock and called after it is released: the callback may send again or
        // ask for the pending count, and both lock the same non-recursive mutex. Pending must not
        // be empty, since front() of an empty vector is undefined.
        Sent sent;
        {
            std::lock_guard lock(m_lock);
            sent = std::move(Pending.front());
            Pending.erase(Pending.begin());
        }
        // The response has id 1 and an empty payload whatever id Send returned, so only the status
        // tells the callback anything.
        const Corvane::Platform::Mirrin::Rpc::RpcFuture future(CreateActionResponse(1, status, {}));
        sent.Callback(future);
    }

    std::vector<Sent> Pending;
    bool FailCreate = false;
    bool FailSend = false;

private:
    // Mutable so that the const PendingRequestCount can lock it.
    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<Corvane::Platform::Mirrin::Rpc::ActionCallback>> m_callbacks;
    std::int32_t m_lastId = 0;
};

// A spool folder in memory with the in-flight marks of the real one.
class MemoryFileManager final : public ITelemetryFileManager
{
public:
    // The prefix is ignored: every file goes, and its in-flight mark with it.
    void ClearAllDataFromDisk(std::string_view) override
    {
        std::lock_guard lock(m_lock);
        Files.clear();
        InFlight.clear();
    }
    [[nodiscard]] std::vector<SpooledEnvelope> PopTelemetryFromDisk(std::string_view) override
    {
        std::lock_guard lock(m_lock);
        std::vector<SpooledEnvelope> popped;
        // The map sorts names as text, so from the tenth file on the order is no longer that of
        // writing: "1.dat", "10.dat", "2.dat".
        for (const auto& [name, envelope] : Files)
        {
            // insert reports true only for a name that was not marked yet. A file is therefore
            // handed out once and then held back until CompleteUpload takes its mark away.
            if (InFlight.insert(name).second)
                popped.push_back({name, envelope});
        }
        return popped;
    }
    [[nodiscard]] bool WriteToDisk(const ClientTelemetryBatchProto& envelope, std::string_view) override
    {
        std::lock_guard lock(m_lock);
        // Fails before the counter moves, so a refused write uses up no file name.
        if (FailWrites)
            return false;
        Files.emplace(std::to_string(++m_counter) + ".dat", envelope);
        return true;
    }
    // Stores the file and its mark under one lock, so no pop can get in between and hand out an
    // envelope that its writer is already sending. The returned name is what CompleteUpload needs
    // later.
    [[nodiscard]] std::optional<std::string> WriteInFlight(const ClientTelemetryBatchProto& envelope,
                                                           std::string_view) override
    {
        std::lock_guard lock(m_lock);
        if (FailWrites)
            return std::nullopt;
        std::string name = std::to_string(++m_counter) + ".dat";
        Files.emplace(name, envelope);
        InFlight.insert(name);
        return name;
    }
    void CompleteUpload(const std::string& fileName, SpoolVerdict verdict) override
    {
        std::lock_guard lock(m_lock);
        // The mark goes whatever the verdict, the file only when it was delivered. With any other
        // verdict the next pop returns it again. An unknown name changes nothing.
        InFlight.erase(fileName);
        if (verdict == SpoolVerdict::Delivered)
            Files.erase(fileName);
    }

    std::map<std::string, ClientTelemetryBatchProto> Files;
    std::set<std::string> InFlight;
    // Makes both kinds of write fail; popping and completing still work.
    bool FailWrites = false;

private:
    std::mutex m_lock;
    int m_counter = 0;
};

// Keeps what it is given and sends nothing. A flush does not empty Added, so a test sees all
// records since its start.
class FakeUploader final : public ITelemetryUploader
{
public:
    void AddEvent(ClientTelemetryRecordProto record,
                  ClientTelemetryBatchProto::Types::TelemetryScopeId scopeId) override
    {
        std::lock_guard lock(m_lock);
        Added.emplace_back(std::move(record), scopeId);
    }
    // Only counts the calls, which is how a test tells a forced flush from a conditional one.
    void Flush() override { ++Flushes; }
    void ConditionalFlush() override { ++ConditionalFlushes; }
    // Paused shows just the last of the two calls; AddEvent goes on taking records meanwhile.
    void Pause() override { Paused = true; }
    void Resume() override { Paused = false; }

    std::vector<std::pair<ClientTelemetryRecordProto, ClientTelemetryBatchProto::Types::TelemetryScopeId>> Added;
    int Flushes = 0;
    int ConditionalFlushes = 0;
    bool Paused = false;

private:
    std::mutex m_lock;
};

// The sets name the exceptions: a type in neither set is sampled and not force flushed.
class FakeSampling final : public ITelemetrySampling
{
public:
    [[nodiscard]] SamplingResult ShouldEventBeSampled(std::string_view typeName) const override
    {
        // The probability is only passed along and decides nothing: with 0.5 every type outside
        // NotSampled is still sampled. The view is turned into a string because this set looks up
        // by std::string.
        if (NotSampled.contains(std::string(typeName)))
            return {false, Probability};
        return {true, Probability};
    }
    [[nodiscard]] bool ShouldEventBeForceFlushed(std::string_view typeName) const override
    {
        return ForceFlushed.contains(std::string(typeName));
    }

    std::set<std::string> NotSampled;
    std::set<std::string> ForceFlushed;
    double Probability = 1.0;
};

// Drops the level, so tests compare text alone.
class RecordingLogHandler final : public Logging::ILogHandler
{
public:
    void LogMessage(Logging::LogLevel, std::string_view message) override
    {
        std::lock_guard lock(m_lock);
        // Stores a copy, because the view need not stay valid after the call returns.
        Lines.emplace_back(message);
    }
    // Finds the text inside a single line; a text that runs over two log calls is not found.
    [[nodiscard]] bool Contains(std::string_view text)
    {
        std::lock_guard lock(m_lock);
        for (const auto& line : Lines)
        {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    std::vector<std::string> Lines;

private:
    std::mutex m_lock;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Testing
