#include "plugin/spatik/SpatikSession.h"

#include "Upload_generated.h"
#include "plugin/spatik/SpatikLibrary.h"

#include <algorithm>
#include <flatbuffers/flatbuffers.h>
#include <utility>

namespace Spatik::Chaffwind::Fake
{

namespace Schema = tulm::schema::upload;

namespace
{

// Live topologies by stage; an entry goes with its topology.
struct TopologyRegistry
{
    std::mutex Mutex;
    std::map<Guid, Topology*> Topologies;
};

TopologyRegistry& Registry()
{
    static TopologyRegistry s_registry;
    return s_registry;
}

template <typename Offset> Bytes Finished(flatbuffers::FlatBufferBuilder& builder, Offset root)
{
    builder.Finish(root);
    return Bytes(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());
}

SignedHeaders HeadersOf(const Schema::GCSSignedAuthT* auth)
{
    if (auth == nullptr)
        return {};
    return SignedHeaders{auth->authorization, auth->date};
}

// The response to a request that the library answers itself (no transfer happened).
Bytes ResponseFor(const Schema::UploadChunkRequestT* request, Schema::ChunkStatus status, const std::string& message)
{
    Schema::UploadChunkResponseT response;
    if (request != nullptr && request->sessionInfo)
        response.sessionInfo = std::make_unique<Schema::UploadSessionInfoT>(*request->sessionInfo);
    if (request != nullptr && request->chunkInfo)
        response.chunkInfo = std::make_unique<Schema::UploadChunkInfoT>(*request->chunkInfo);
    response.status = status;
    response.statusMessage = message;
    flatbuffers::FlatBufferBuilder builder(1024);
    return Finished(builder, Schema::UploadChunkResponse::Pack(builder, &response));
}

} // namespace

template <typename T> TableHolder<T>::TableHolder() = default;
template <typename T> TableHolder<T>::~TableHolder() = default;
template class TableHolder<Schema::UploadServiceInfoT>;
template class TableHolder<Schema::UploadAuthT>;
template class TableHolder<Schema::UploadChunkBodyT>;
template class TableHolder<Schema::UploadChunkRequestT>;

// The table is the application's, lent in place for the call: it is read through its first byte, as every
// flat-buffer table nested in a buffer is, and copied whole into the holder.
void TakeServiceInfo(ServiceInfoHolder& holder, const std::uint8_t* table)
{
    holder.Value.reset(reinterpret_cast<const Schema::UploadServiceInfo*>(table)->UnPack());
}

void TakeAuth(AuthHolder& holder, const std::uint8_t* table)
{
    holder.Value.reset(reinterpret_cast<const Schema::UploadAuth*>(table)->UnPack());
}

void TakeBody(BodyHolder& holder, const std::uint8_t* table)
{
    holder.Value.reset(reinterpret_cast<const Schema::UploadChunkBody*>(table)->UnPack());
}

void TakeRequest(RequestHolder& holder, const std::uint8_t* table)
{
    holder.Value.reset(reinterpret_cast<const Schema::UploadChunkRequest*>(table)->UnPack());
}

FetchRequest::FetchRequest(std::uint64_t index)
    : Index(index), Body(Make<BodyHolder>()), Auth(Make<AuthHolder>()), ServiceInfo(Make<ServiceInfoHolder>())
{
}

void SessionDatabase::Record(std::uint64_t upper, std::uint64_t lower, std::uint64_t chunk, std::int8_t status)
{
    std::lock_guard lock(m_mutex);
    m_chunks[{upper, lower}][chunk] = status;
}

std::optional<std::int8_t> SessionDatabase::Status(std::uint64_t upper, std::uint64_t lower, std::uint64_t chunk) const
{
    std::lock_guard lock(m_mutex);
    const auto session = m_chunks.find({upper, lower});
    if (session == m_chunks.end())
        return std::nullopt;
    const auto found = session->second.find(chunk);
    if (found == session->second.end())
        return std::nullopt;
    return found->second;
}

std::size_t SessionDatabase::Sessions() const
{
    std::lock_guard lock(m_mutex);
    return m_chunks.size();
}

Topology::Topology(const Guid& stage) : m_stage(stage)
{
    std::lock_guard lock(Registry().Mutex);
    Registry().Topologies[stage] = this;
}

Topology::~Topology()
{
    std::lock_guard lock(Registry().Mutex);
    const auto found = Registry().Topologies.find(m_stage);
    if (found != Registry().Topologies.end() && found->second == this)
        Registry().Topologies.erase(found);
}

Ref<Topology> Topology::ForStage(const Guid& stage)
{
    std::lock_guard lock(Registry().Mutex);
    const auto found = Registry().Topologies.find(stage);
    if (found == Registry().Topologies.end() || !found->second->TryRetain())
        return {};
    return Ref<Topology>::Adopt(found->second);
}

GcsTransport Topology::Transport() const
{
    return GcsTransport(Library::Get().Endpoint());
}

Driver::Driver(const Guid& stage, Ref<SessionDatabase> database) : m_stage(stage), m_database(std::move(database)) {}

Bytes Driver::Send(const Guid& /*clientIdentifier*/, RequestBytes request)
{
    flatbuffers::Verifier verifier(request.data(), request.size());
    if (!verifier.VerifyBuffer<Schema::UploadChunkRequest>(nullptr))
        return ResponseFor(nullptr, Schema::ChunkStatus::bad_state, "the chunk request is not a request");
    const std::unique_ptr<Schema::UploadChunkRequestT> parsed(
        flatbuffers::GetRoot<Schema::UploadChunkRequest>(request.data())->UnPack());
    const Schema::UploadChunkInfoT* info = parsed->chunkInfo.get();
    const Schema::GCSServiceInfoT* target =
        info != nullptr && info->serviceInfo ? info->serviceInfo->serviceInfo.AsGCSServiceInfo() : nullptr;
    const Schema::GCSSignedWriteURLT* auth =
        info != nullptr && info->auth ? info->auth->serviceAuth.AsGCSSignedWriteURL() : nullptr;
    if (target == nullptr || auth == nullptr)
        return ResponseFor(parsed.get(), Schema::ChunkStatus::bad_state,
                           "the chunk request names no storage object or no signed write");
    const Ref<Topology> topology = Topology::ForStage(m_stage);
    if (!topology)
        return ResponseFor(parsed.get(), Schema::ChunkStatus::bad_state, "no topology serves the driver's stage");
    static const std::vector<std::uint8_t> kEmpty;
    const auto& data = parsed->body ? parsed->body->data : kEmpty;
    const StorageResult result =
        topology->Transport().Write(target->bucket, target->object, HeadersOf(auth->writeAuth.get()), data);
    const Schema::ChunkStatus status = result.Succeeded() ? Schema::ChunkStatus::stored : Schema::ChunkStatus::rejected;
    if (parsed->sessionInfo && parsed->sessionInfo->session)
        m_database->Record(parsed->sessionInfo->session->upper(), parsed->sessionInfo->session->lower(),
                           info->chunkIndex, static_cast<std::int8_t>(status));
    std::string message = "HTTP " + std::to_string(result.HttpStatus);
    if (result.HttpStatus == 0)
        message = result.Message;
    else if (!result.Succeeded() && !result.Message.empty())
        message += ": " + result.Message;
    return ResponseFor(parsed.get(), status, message);
}

Session::Session(const Guid& clientIdentifier, Bytes sessionInfo, Ref<Driver> driver, Ref<Rate> rate,
                 BridgeHold<FetcherBridge> fetcher, BridgeHold<FinishedBridge> finished,
                 BridgeHold<ResponseBridge> response)
    : m_clientIdentifier(clientIdentifier), m_sessionInfo(std::move(sessionInfo)), m_driver(std::move(driver)),
      m_rate(std::move(rate)), m_fetcher(std::move(fetcher)), m_finishedBridge(std::move(finished)),
      m_response(std::move(response))
{
    const auto* info = flatbuffers::GetRoot<Schema::UploadSessionInfo>(m_sessionInfo.data());
    if (info->session() != nullptr)
    {
        m_upper = info->session()->upper();
        m_lower = info->session()->lower();
    }
    // The count is the application's; a session of more chunks than any body vector could name is refused whole.
    constexpr std::uint64_t kMaxChunks = 1U << 20;
    m_chunks.resize(static_cast<std::size_t>(std::min<std::uint64_t>(info->outOf(), kMaxChunks)));
    m_refused = info->outOf() == 0 || info->outOf() > kMaxChunks;
}

Session::~Session()
{
    End();
}

bool Session::IsFinished() const
{
    std::lock_guard lock(m_stateMutex);
    return m_isFinished;
}

void Session::End()
{
    Ref<TicketReturn> claim;
    {
        std::lock_guard lock(m_stateMutex);
        m_ended = true;
        claim = m_claim;
    }
    if (claim)
        claim->Withdraw();
    GiveBackHolds();
}

void Session::GiveBackHolds()
{
    BridgeHold<FetcherBridge> fetcher;
    BridgeHold<FinishedBridge> finished;
    BridgeHold<ResponseBridge> response;
    {
        std::lock_guard lock(m_stateMutex);
        fetcher = std::move(m_fetcher);
        finished = std::move(m_finishedBridge);
        response = std::move(m_response);
    }
    // The holds go here, outside the lock: each gives its bridge back once.
}

void Session::Process(std::uint32_t maxChunks)
{
    Library::Get().Run([this, maxChunks] { RunSteps(maxChunks, Claiming::Try); });
}

void Session::WaitTillFinished()
{
    Library::Get().Run(
        [this]
        {
            while (!IsFinished())
            {
                {
                    std::lock_guard lock(m_stateMutex);
                    if (m_ended)
                        return;
                }
                RunSteps(1, Claiming::Wait);
            }
        });
}

void Session::RunSteps(std::uint32_t maxChunks, Claiming claiming)
{
    std::lock_guard step(m_stepMutex);
    const std::uint32_t steps = std::max<std::uint32_t>(maxChunks, 1);
    for (std::uint32_t i = 0; i < steps; ++i)
        if (!Step(claiming))
            return;
}

bool Session::Step(Claiming claiming)
{
    {
        std::lock_guard lock(m_stateMutex);
        if (m_isFinished || m_ended)
            return false;
    }
    if (m_refused)
    {
        Finish(false);
        return false;
    }
    const auto pending = std::find_if(m_chunks.begin(), m_chunks.end(),
                                      [](const Chunk& chunk) { return chunk.State == ChunkState::Pending; });
    if (pending == m_chunks.end())
    {
        Compose();
        return false;
    }
    return SendChunk(static_cast<std::uint64_t>(pending - m_chunks.begin()), claiming);
}

bool Session::SendChunk(std::uint64_t index, Claiming claiming)
{
    Chunk& chunk = m_chunks[index];
    const auto fetch = Make<FetchRequest>(index);
    Ref<FetcherBridge> fetcher;
    {
        std::lock_guard lock(m_stateMutex);
        fetcher = m_fetcher.Share();
    }
    if (fetcher)
        fetcher->Call(fetch.Get());
    if (!fetch->Body->Value || !fetch->Auth->Value || !fetch->ServiceInfo->Value)
    {
        ++chunk.Sends;
        Fail(index, static_cast<std::int8_t>(Schema::ChunkStatus::bad_state), "the application handed back no chunk");
        return true;
    }

    Schema::UploadChunkRequestT request;
    request.sessionInfo.reset(flatbuffers::GetRoot<Schema::UploadSessionInfo>(m_sessionInfo.data())->UnPack());
    request.chunkInfo = std::make_unique<Schema::UploadChunkInfoT>();
    request.chunkInfo->chunkIndex = index;
    request.chunkInfo->serviceInfo = std::make_unique<Schema::UploadServiceInfoT>(*fetch->ServiceInfo->Value);
    request.chunkInfo->auth = std::make_unique<Schema::UploadAuthT>(*fetch->Auth->Value);
    request.auth = std::make_unique<Schema::UploadAuthT>(*fetch->Auth->Value);
    request.body = std::move(fetch->Body->Value);
    if (const auto* target = request.chunkInfo->serviceInfo->serviceInfo.AsGCSServiceInfo())
    {
        chunk.Bucket = target->bucket;
        chunk.Object = target->object;
    }
    if (const auto* auth = request.chunkInfo->auth->serviceAuth.AsGCSSignedWriteURL())
        chunk.Delete = HeadersOf(auth->deleteAuth.get());
    flatbuffers::FlatBufferBuilder builder(1024 + (request.body ? request.body->data.size() : 0));
    const Bytes requestBytes = Finished(builder, Schema::UploadChunkRequest::Pack(builder, &request));

    Ref<Ticket> ticket;
    if (claiming == Claiming::Wait)
    {
        auto claim = Make<TicketReturn>();
        {
            std::lock_guard lock(m_stateMutex);
            m_claim = claim;
            // A session that ended before its claim began withdraws it at once.
            if (m_ended)
                claim->Withdraw();
        }
        ticket = m_rate->Claim(requestBytes, *claim);
        std::lock_guard lock(m_stateMutex);
        m_claim = Ref<TicketReturn>();
    }
    else
        ticket = m_rate->TryClaim(requestBytes);
    if (!ticket)
        return false; // the rate grants nothing now: the chunk waits for a later step

    ++chunk.Sends;
    const Bytes response = m_driver->Send(m_clientIdentifier, requestBytes);
    ticket = Ref<Ticket>();
    Report(response);
    const auto* parsed = flatbuffers::GetRoot<Schema::UploadChunkResponse>(response.data());
    if (parsed->status() == Schema::ChunkStatus::stored)
        chunk.State = ChunkState::Stored;
    else if (chunk.Sends >= kMaxSends)
        Finish(false);
    return true;
}

void Session::Fail(std::uint64_t index, std::int8_t status, const std::string& message)
{
    Schema::UploadChunkRequestT request;
    request.sessionInfo.reset(flatbuffers::GetRoot<Schema::UploadSessionInfo>(m_sessionInfo.data())->UnPack());
    request.chunkInfo = std::make_unique<Schema::UploadChunkInfoT>();
    request.chunkInfo->chunkIndex = index;
    Report(ResponseFor(&request, static_cast<Schema::ChunkStatus>(status), message));
    if (m_chunks[index].Sends >= kMaxSends)
        Finish(false);
}

void Session::Report(const Bytes& response)
{
    Ref<ResponseBridge> bridge;
    {
        std::lock_guard lock(m_stateMutex);
        bridge = m_response.Share();
    }
    if (bridge)
        bridge->Call(response);
}

void Session::Compose()
{
    const auto* info = flatbuffers::GetRoot<Schema::UploadSessionInfo>(m_sessionInfo.data());
    const auto* target = info->serviceInfo_as_GCSServiceInfo();
    const auto* compose =
        info->sessionAuth() != nullptr ? info->sessionAuth()->serviceAuth_as_GCSSignedComposeURL() : nullptr;
    const Ref<Topology> topology = Topology::ForStage(m_driver->Stage());
    if (target == nullptr || target->bucket() == nullptr || target->object() == nullptr || compose == nullptr ||
        compose->composeAuth() == nullptr || !topology)
        return Finish(false);
    std::vector<std::string> components;
    for (const auto& chunk : m_chunks)
        components.push_back(chunk.Object);
    const auto* auth = compose->composeAuth();
    const SignedHeaders headers{auth->authorization() != nullptr ? auth->authorization()->str() : std::string(),
                                auth->date() != nullptr ? auth->date()->str() : std::string()};
    const GcsTransport transport = topology->Transport();
    const StorageResult composed =
        transport.Compose(target->bucket()->str(), target->object()->str(), components, headers);
    if (!composed.Succeeded())
        return Finish(false);
    // The chunks are the store's to keep when a delete fails; the composed object stands either way.
    for (const auto& chunk : m_chunks)
        (void)transport.Delete(chunk.Bucket, chunk.Object, chunk.Delete);
    Finish(true);
}

void Session::Finish(bool succeeded)
{
    Ref<FinishedBridge> finished;
    {
        std::lock_guard lock(m_stateMutex);
        if (m_isFinished)
            return;
        m_isFinished = true;
        finished = m_finishedBridge.Share();
    }
    if (finished)
        finished->Call(succeeded);
    GiveBackHolds();
}

} // namespace Spatik::Chaffwind::Fake
