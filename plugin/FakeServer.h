#pragma once
// The in-process fake of the maker's servers behind our plug-in library: RPC handlers per method code with fault
// injection, scripted logins, pushed batches, the entity world, the view table and the device's sensors. One
// instance lives in the library for the whole process; the entry points and the control export forward to it. Its
// members are defined by slot family: FakeServer.cpp (delivery, forced errors, state, call log), FakeServerRpc.cpp,
// FakeServerLogin.cpp, FakeServerEntities.cpp (entities and views) and FakeServerSensors.cpp.
// An RPC handler answers on the thread that sends the RPC; callbacks into the client run on the plug-in thread, or,
// in manual delivery, on the thread that asks for them.

#include "platform/mirrin/tests/KestroFakeControl.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Corvane::Platform::Mirrin::Fake
{

class FakeServer
{
public:
    FakeServer();
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    // Entry points (slot numbers as in the table). Each returns an ApiError.
    [[nodiscard]] std::int32_t Enter(int slot, const std::string& logLine);
    // The forced error of a slot, without a call-log line (entry points that run every frame).
    [[nodiscard]] std::int32_t Forced(int slot);
    std::int32_t SetCallbacks(Native::CallCallbackDelegate call, Native::FreeHandleDelegate release,
                              const std::uintptr_t (&handles)[5]);
    std::int32_t GenerateRpcId(std::int32_t* rpcId);
    std::int32_t Send(std::int32_t timeoutMs, std::int32_t retryDelayMs, std::int32_t count,
                      const std::int32_t* methods, const std::uint8_t* bodies, const std::int32_t* sizes,
                      std::int32_t rpcId, std::uintptr_t handle, Native::CallCallbackDelegate call,
                      Native::FreeHandleDelegate release);
    std::int32_t SetServer(const char* hostPort);
    std::int32_t RequestAuthToken(const char* authId, const std::uint8_t* token, std::int32_t size,
                                  std::int32_t preventAccountCreation);
    std::int32_t ProcessEvents(Native::GameEventDelegateType onEvent, Native::ByteAllocatorDelegateType allocate,
                               Native::DeallocatorDelegateType deallocate, std::int32_t* updatesLeft);
    std::int32_t FindEntitiesInView(std::int32_t viewId);
    std::int32_t AddView(std::int32_t* id, const Native::ViewPointData* view);
    std::int32_t GetView(std::int32_t id, Native::ViewPointData* view);
    std::int32_t SetView(std::int32_t id, const Native::ViewPointData* view);
    std::int32_t RemoveView(std::int32_t id);
    std::int32_t ViewCount(std::int32_t* count);
    std::int32_t GetLocation(Native::LocationData* location);
    std::int32_t GetHeading(Native::CompassHeadingData* heading);
    std::int32_t SetDebugLocation(const Native::LocationData& location);
    std::int32_t SetDebugHeading(double headingDeg);
    std::int32_t DeviceText(int which, const char** text);
    std::int32_t GetState(std::int32_t* state);
    std::int32_t ClearCache();

    // Control export.
    void Reset(std::int32_t mode);
    std::int32_t DeliverPending();
    std::int32_t PendingCount();
    void ForceError(std::int32_t slot, std::int32_t error);
    void SetRpcIdsExhausted(bool exhausted);
    void SetRpcHandler(std::int32_t method, Native::KestroFakeRpcHandler handler, void* user);
    void SetRpcFault(std::int32_t method, std::int32_t status, std::int32_t timeouts, std::int32_t countDelta);
    std::int32_t SentRpcCount();
    std::int32_t GetSentRpc(std::int32_t index, Native::KestroFakeSentRpc* out);
    std::int32_t GetSentRpcBody(std::int32_t index, std::uint8_t* out, std::int32_t capacity);
    void PushActions(const Native::KestroFakeAction* actions, std::int32_t count);
    void PushClientSettings(const std::uint8_t* payload, std::int32_t size);
    void PushLocation(const Native::LocationData& location);
    void RequestSync();
    void ScriptLogin(const std::uint32_t* events, std::int32_t count);
    void EmitAuthEvent(std::uint32_t status);
    void QueueGameEvent(std::int32_t event, const char* guid, std::uint64_t timestamp, const std::uint8_t* payload,
                        std::int32_t size);
    void PlaceEntityInView(std::int32_t viewId, const char* guid);
    void SetCurrentLocation(const Native::LocationData& location);
    void SetCurrentHeading(const Native::CompassHeadingData& heading);
    void SetDeviceText(std::int32_t which, const char* text);
    void SetPluginState(std::int32_t state);
    std::int32_t GetCallLog(char* out, std::int32_t capacity);
    std::int32_t GetServer(char* out, std::int32_t capacity);
    std::uint64_t LastCredentialDigest();
    void SetLoginHandler(Native::KestroFakeLoginHandler handler, void* user);
    std::int32_t ReadView(std::int32_t viewId, Native::ViewPointData* out);

private:
    struct Fault
    {
        std::int32_t Status = 0;
        std::int32_t Timeouts = 0;
        std::int32_t CountDelta = 0;
    };
    struct Handler
    {
        Native::KestroFakeRpcHandler Fn = nullptr;
        void* User = nullptr;
    };
    struct SentRpc
    {
        Native::KestroFakeSentRpc Info{};
        std::string Body;
    };
    struct QueuedEvent
    {
        std::int32_t Event = 0;
        std::string Guid;
        bool HasGuid = false;
        std::uint64_t Timestamp = 0;
        std::string Payload;
    };
    enum class Receiver
    {
        ChannelAuth = 0,
        Location = 1,
        DownstreamAction = 2,
        SyncRequested = 3,
        ClientSettings = 4,
    };
    struct Delivery
    {
        std::function<void()> Run;
        std::function<void()> Drop; // what a delivery dropped by Reset still owes the client (a handle release)
    };

    void Deliver(std::function<void()> run, std::function<void()> drop = {}); // under no lock
    void DeliverEvent(Receiver receiver, std::function<void(Native::CallCallbackDelegate, std::uintptr_t)> call);
    void AnswerTokenRequest(const std::string& providerId, const std::string& credential,
                            std::int32_t preventAccountCreation);
    void RunThread();
    void StopThread();
    void Log(const std::string& line); // under m_mutex

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Delivery> m_deliveries;
    std::int32_t m_mode = Native::kFakeDeliveryThread;
    bool m_stop = false;
    std::thread m_thread;
    std::mutex m_deliverMutex; // one delivery at a time, so callbacks arrive in order

    Native::CallCallbackDelegate m_call = nullptr;
    Native::FreeHandleDelegate m_release = nullptr;
    std::uintptr_t m_handles[5] = {};

    std::int32_t m_forced[41] = {};
    bool m_idsExhausted = false;
    std::int32_t m_nextRpcId = 1;
    std::map<std::int32_t, Handler> m_handlers;
    std::map<std::int32_t, Fault> m_faults;
    std::vector<SentRpc> m_sent;

    std::string m_server;
    std::deque<std::vector<std::uint32_t>> m_loginScript;
    std::uint64_t m_credentialDigest = 0;
    Native::KestroFakeLoginHandler m_loginHandler = nullptr;
    void* m_loginUser = nullptr;

    std::deque<QueuedEvent> m_events;
    std::multimap<std::int32_t, std::string> m_inView;
    std::map<std::int32_t, Native::ViewPointData> m_views;
    std::int32_t m_nextViewId = 1;

    Native::LocationData m_location{};
    Native::CompassHeadingData m_heading{};
    std::string m_texts[3];
    bool m_textSet[3] = {};
    std::int32_t m_state = 6; // Active
    std::string m_callLog;
};

// The one fake of the process.
[[nodiscard]] FakeServer& Server();

} // namespace Corvane::Platform::Mirrin::Fake
