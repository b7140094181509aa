#pragma once
// Upload sessions of our stand-in of the native upload library, with what they use: the application's callback
// bridges (a hold on each, always given back by the session's end), the chunk requests and their return holders,
// the in-memory session database, the interprocess driver and the default cloud-storage topology that it reaches by
// the stage's GUID. A session asks the fetcher bridge for chunk i below OutOf, treats an empty holder as a failed
// chunk, builds the chunk request, claims a ticket from its rate, sends through its driver, reports the response to
// the response bridge as a whole finished buffer, sends a rejected chunk again up to twice, composes once every
// chunk is stored (then deletes the chunks) and reports the result to the finished bridge. Any thread; one step of a
// session runs at a time.

#include "plugin/spatik/GcsTransport.h"
#include "plugin/spatik/SpatikObject.h"
#include "plugin/spatik/SpatikRates.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tulm::schema::upload
{
struct UploadServiceInfoT;
struct UploadAuthT;
struct UploadChunkBodyT;
struct UploadChunkRequestT;
} // namespace tulm::schema::upload

namespace Spatik::Chaffwind::Fake
{

using Guid = std::array<std::uint8_t, 16>;
using Bytes = std::vector<std::uint8_t>;

// The native counterpart of an application bridge: the links through which the library calls the application's
// overrides, ended by the application's release. A call holds the bridge's lock while it runs, so the release waits
// for calls on other threads and no call starts after it (a call from inside a callback of the same thread may
// release its own bridge).
template <typename... Args> class Bridge final : public Object
{
public:
    using Invoke = std::function<void(Args...)>;
    using GiveBack = std::function<void()>;

    void Connect(Invoke invoke, GiveBack giveBack)
    {
        std::lock_guard lock(m_mutex);
        m_invoke = std::move(invoke);
        m_giveBack = std::move(giveBack);
    }
    void Disconnect()
    {
        std::lock_guard lock(m_mutex);
        m_invoke = nullptr;
        m_giveBack = nullptr;
    }
    void Call(Args... args) const
    {
        std::lock_guard lock(m_mutex);
        if (m_invoke)
            m_invoke(args...);
    }
    void GiveBackHold() const
    {
        std::lock_guard lock(m_mutex);
        if (m_giveBack)
            m_giveBack();
    }

private:
    mutable std::recursive_mutex m_mutex;
    Invoke m_invoke;
    GiveBack m_giveBack;
};

class FetchRequest;
using FetcherBridge = Bridge<FetchRequest*>;
using FinishedBridge = Bridge<bool>;
using ResponseBridge = Bridge<const Bytes&>; // a whole finished UploadChunkResponse buffer
using FunctionBridge = Bridge<>;

// One hold of the library on a bridge: taken when the library is handed the bridge, given back (the bridge's
// release callback, once) when the hold goes.
template <typename B> class BridgeHold
{
public:
    BridgeHold() = default;
    explicit BridgeHold(B* bridge) : m_bridge(Ref<B>::Share(bridge))
    {
        if (m_bridge)
            Counts().Holds.fetch_add(1, std::memory_order_relaxed);
    }
    BridgeHold(BridgeHold&& other) noexcept = default;
    BridgeHold& operator=(BridgeHold&& other) noexcept
    {
        Reset();
        m_bridge = std::move(other.m_bridge);
        return *this;
    }
    BridgeHold(const BridgeHold&) = delete;
    BridgeHold& operator=(const BridgeHold&) = delete;
    ~BridgeHold() { Reset(); }

    void Reset()
    {
        if (Ref<B> bridge = std::exchange(m_bridge, Ref<B>()))
        {
            bridge->GiveBackHold();
            Counts().Holds.fetch_sub(1, std::memory_order_relaxed);
        }
    }
    [[nodiscard]] Ref<B> Share() const { return m_bridge; }

private:
    Ref<B> m_bridge;
};

// A return holder: the one table of its kind that the application handed over, as the library's own copy.
template <typename T> class TableHolder final : public Object
{
public:
    TableHolder();
    ~TableHolder() override;
    std::unique_ptr<T> Value;
};
using ServiceInfoHolder = TableHolder<tulm::schema::upload::UploadServiceInfoT>;
using AuthHolder = TableHolder<tulm::schema::upload::UploadAuthT>;
using BodyHolder = TableHolder<tulm::schema::upload::UploadChunkBodyT>;
using RequestHolder = TableHolder<tulm::schema::upload::UploadChunkRequestT>;

// Copies the table at its first byte (lent for the call) into the holder.
void TakeServiceInfo(ServiceInfoHolder& holder, const std::uint8_t* table);
void TakeAuth(AuthHolder& holder, const std::uint8_t* table);
void TakeBody(BodyHolder& holder, const std::uint8_t* table);
void TakeRequest(RequestHolder& holder, const std::uint8_t* table);

// The library's request for one chunk, with its three holders.
class FetchRequest final : public Object
{
public:
    explicit FetchRequest(std::uint64_t index = 0);
    std::uint64_t Index = 0;
    Ref<BodyHolder> Body;
    Ref<AuthHolder> Auth;
    Ref<ServiceInfoHolder> ServiceInfo;
};

// The local upload session database: per session UUID, the status of each chunk that a driver sent.
class SessionDatabase final : public Object
{
public:
    void Record(std::uint64_t upper, std::uint64_t lower, std::uint64_t chunk, std::int8_t status);
    [[nodiscard]] std::optional<std::int8_t> Status(std::uint64_t upper, std::uint64_t lower,
                                                    std::uint64_t chunk) const;
    [[nodiscard]] std::size_t Sessions() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::map<std::uint64_t, std::int8_t>> m_chunks;
};

// The default cloud-storage topology of one stage: where that stage's chunks, compose and deletes go.
class Topology final : public Object
{
public:
    explicit Topology(const Guid& stage);
    ~Topology() override;
    [[nodiscard]] const Guid& Stage() const { return m_stage; }
    // The topology listed for the stage, with a reference of the caller's; none when none is alive.
    [[nodiscard]] static Ref<Topology> ForStage(const Guid& stage);
    [[nodiscard]] GcsTransport Transport() const;

private:
    Guid m_stage;
};

// The interprocess driver: hands a chunk request to its stage's topology and brings back the response.
class Driver final : public Object
{
public:
    Driver(const Guid& stage, Ref<SessionDatabase> database);
    // Sends one finished UploadChunkRequest buffer; the response is a whole finished UploadChunkResponse buffer.
    [[nodiscard]] Bytes Send(const Guid& clientIdentifier, RequestBytes request);
    void Process() {}
    [[nodiscard]] const Guid& Stage() const { return m_stage; }
    [[nodiscard]] SessionDatabase& Database() const { return *m_database; }

private:
    Guid m_stage;
    Ref<SessionDatabase> m_database;
};

class Session final : public Object
{
public:
    // How often a chunk goes out at most: the first send and two more after rejections.
    static constexpr int kMaxSends = 3;

    // sessionInfo: a finished buffer whose root is the UploadSessionInfo table.
    Session(const Guid& clientIdentifier, Bytes sessionInfo, Ref<Driver> driver, Ref<Rate> rate,
            BridgeHold<FetcherBridge> fetcher, BridgeHold<FinishedBridge> finished,
            BridgeHold<ResponseBridge> response);
    ~Session() override;

    // One step; maxChunks bounds the chunks it handles (0: one chunk, or the composition).
    void Process(std::uint32_t maxChunks);
    [[nodiscard]] bool IsFinished() const;
    // Steps with blocking claims until the session has finished.
    void WaitTillFinished();
    // The application is done with the session: a waiting claim is withdrawn and the holds are given back.
    void End();

private:
    enum class ChunkState
    {
        Pending,
        Stored,
    };
    struct Chunk
    {
        ChunkState State = ChunkState::Pending;
        int Sends = 0;
        std::string Bucket;
        std::string Object;
        SignedHeaders Delete;
    };
    enum class Claiming
    {
        Try,
        Wait,
    };

    // One chunk or the composition; false when nothing was left to do.
    bool Step(Claiming claiming);
    void RunSteps(std::uint32_t maxChunks, Claiming claiming);
    bool SendChunk(std::uint64_t index, Claiming claiming);
    void Compose();
    void Fail(std::uint64_t index, std::int8_t status, const std::string& message);
    void Finish(bool succeeded);
    void Report(const Bytes& response);
    void GiveBackHolds();

    Guid m_clientIdentifier;
    Bytes m_sessionInfo;
    Ref<Driver> m_driver;
    Ref<Rate> m_rate;
    std::uint64_t m_upper = 0;
    std::uint64_t m_lower = 0;
    std::vector<Chunk> m_chunks;

    std::mutex m_stepMutex; // one step at a time
    // Guards the holds and the flags; never held while a bridge runs, so a bridge may end the session.
    mutable std::mutex m_stateMutex;
    BridgeHold<FetcherBridge> m_fetcher;
    BridgeHold<FinishedBridge> m_finishedBridge;
    BridgeHold<ResponseBridge> m_response;
    bool m_isFinished = false;
    bool m_ended = false;
    bool m_refused = false;    // a chunk count the library does not take: the first step finishes false
    Ref<TicketReturn> m_claim; // the claim a blocking step waits on, withdrawn by End
};

} // namespace Spatik::Chaffwind::Fake
