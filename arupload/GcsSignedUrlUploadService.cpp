/*
 * Sets up an upload session and answers the library's callbacks for it. Creation checks its
 * arguments, puts what the callbacks need into one shared state, writes the session description,
 * combines the rates and hands everything to a ChaffwindSession. From then on each chunk request
 * runs through FetchChunk, which reads the chunk and passes three tables back, and each chunk
 * response is wrapped and forwarded to the caller's function. The state is const once made, so
 * callbacks share it without changing it.
 */
#include "arupload/GcsSignedUrlUploadService.h"

#include "arupload/Driver.h"
#include "arupload/FlatBufferReturn.h"
#include "arupload/GcsInfoProvider.h"
#include "arupload/MultiRate.h"
#include "arupload/NativeFailure.h"
#include "arupload/UploadSessionDBAccessor.h"
#include "core/LogGroup.h"

namespace Spatik::Chaffwind
{

using namespace Tulm::Schema::Upload; // NOLINT: the schema's tables are this file's vocabulary

namespace
{

const Ruvadi::Core::LogGroup& Log()
{
    // Made on first use; the language makes this initialisation happen once even when callback
    // threads race to it.
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("arupload.upload_service", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

// What one upload keeps for its callbacks, owned by the two functions handed to the session.
struct UploadState
{
    // The field order matters: the state is initialised by position in
    // CreateChaffwindUploadSession.
    std::filesystem::path FilePath;
    std::shared_ptr<const IChaffwindUploadData> Data;
    std::int32_t ChunkCount = 0;
    std::uint64_t MaxChunkBytes = 0;
    IGcsSignedUrlUploadService::ChunkResponseCallback OnChunkResponse;
};

void FetchChunk(const UploadState& state, ::Chaffwind::ChunkFetcherParams& params)
{
    const std::uint64_t index = params.index();
    auto chunk = ChunkFetch::Fetch(state.FilePath, *state.Data, state.ChunkCount, index, state.MaxChunkBytes);
    if (!chunk)
        return; // the holders stay empty: the library counts the chunk as failed
    const auto serviceInfo = params.serviceInfoReturn();
    const auto auth = params.authReturn();
    const auto body = params.bodyReturn();
    // All three holders are checked before the first is filled, so a chunk is handed over whole or
    // not at all.
    if (serviceInfo == nullptr || auth == nullptr || body == nullptr)
    {
        Log().Error("the library's request for chunk {0} has no holder for it", index);
        return;
    }
    // The tables read buffers owned by the local chunk, so each is usable only until this function
    // returns.
    serviceInfo->ret(chunk->ServiceInfo.Table);
    auth->ret(chunk->Auth.Table);
    body->ret(chunk->Body.Table);
}

} // namespace

std::unique_ptr<Builder> GcsSignedUrlUploadService::BuildSessionInfo(const IChaffwindUploadData& data,
                                                                     std::int32_t chunkCount,
                                                                     Ruvadi::Engine::RandomSource& random)
{
    auto builder = std::make_unique<Builder>(FLAT_BUFFER_INITIAL_SIZE);
    const auto bucket = builder->CreateString(data.GcsBucket());
    const auto object = builder->CreateString(GcsInfoProvider::StripFilePathSlash(data.ComposeData().TargetFilePath));
    const auto target = GCSServiceInfo::CreateGCSServiceInfo(*builder, object, bucket);
    const auto& compose = data.ComposeData().Authentication;
    const auto sessionAuth = GcsInfoProvider::WriteGcsSignedUrlAuth(*builder, compose.Authorization, compose.Date);
    // Two statements fix the drawing order, upper then lower, which the evaluation of call
    // arguments would not. Each half lies in 0 to 2147483646, so the cast to unsigned keeps its
    // value.
    const auto upper = static_cast<std::uint64_t>(random.Range(0, kUuidHalfBound));
    const auto lower = static_cast<std::uint64_t>(random.Range(0, kUuidHalfBound));
    // The strings and nested tables above must be complete before this start, because flat buffers
    // forbid building them inside an open table. The UUID is written inside it, as an inline
    // struct has to be.
    const auto start = UploadSessionInfo::StartUploadSessionInfo(*builder);
    UploadSessionInfo::AddSession(*builder, Tulm::Schema::UUID::CreateUUID(*builder, upper, lower));
    UploadSessionInfo::AddServiceInfoType(*builder, ServiceInfos::GCSServiceInfo);
    UploadSessionInfo::AddServiceInfo(*builder, target.Union());
    UploadSessionInfo::AddSessionAuth(*builder, sessionAuth);
    // The count must already be known to be positive: cast to unsigned, -1 would become 2^64 - 1.
    // CreateChaffwindUploadSession checks this before it calls.
    UploadSessionInfo::AddOutOf(*builder, static_cast<std::uint64_t>(chunkCount));
    builder->Finish(UploadSessionInfo::EndUploadSessionInfo(*builder, start));
    return builder;
}

std::unique_ptr<IChaffwindSession> GcsSignedUrlUploadService::CreateChaffwindUploadSession(
    const Ruvadi::Core::Guid& stage, const std::filesystem::path& filePath,
    std::shared_ptr<const IChaffwindUploadData> data, std::int32_t chunkCount,
    const std::vector<::Chaffwind::Rate*>* rates, SuccessCallback uploadSuccessCallback,
    ChunkResponseCallback uploadChunkResponseCallback)
{
    using ::Chaffwind::FailureKind;
    using ::Chaffwind::NativeFailure;
    // Refused before any division by the count or any allocation for a chunk.
    if (chunkCount < 1)
        throw NativeFailure(FailureKind::ArgumentOutOfRange, "an upload has at least one chunk", "chunkCount");
    if (data == nullptr)
        throw NativeFailure(FailureKind::ArgumentNull, "Value cannot be null.", "data");
    // createMultiRate has the same check, but failing here comes before the state is made and
    // before any UUID half is drawn from the random source.
    if (rates == nullptr)
        throw NativeFailure(FailureKind::ArgumentNull, "Value cannot be null.", "c");

    // The data pointer is copied, not moved, because BuildSessionInfo still reads through it
    // below. Both lambdas capture the shared pointer, so the state lives until the last of them is
    // gone.
    auto state = std::make_shared<const UploadState>(
        UploadState{filePath, data, chunkCount, m_maxChunkBytes, std::move(uploadChunkResponseCallback)});
    const auto sessionInfo = BuildSessionInfo(*data, chunkCount, m_random);
    // Every session has the all-zero client identifier; its UUID tells sessions apart.
    const Ruvadi::Core::Guid clientIdentifier;
    ::Chaffwind::LocalUploadSessionDBAccessor database;
    ::Chaffwind::InterprocDriver driver(stage, database);
    const auto rate = ::Chaffwind::MultiRate::createMultiRate(rates);
    // Reached when no failure was reported and yet no rate came back; a reported one has already
    // been raised inside createMultiRate.
    if (rate == nullptr)
        throw NativeFailure(FailureKind::InvalidOperation, "the native library made no combined rate");

    // The database, driver and combined rate are the session's from here: its own references keep them.
    return std::make_unique<ChaffwindSession>(
        clientIdentifier, UploadSessionInfo::GetRootAsUploadSessionInfo(FinishedBuffer(*sessionInfo)), driver, *rate,
        [state](::Chaffwind::ChunkFetcherParams& params) { FetchChunk(*state, params); },
        std::move(uploadSuccessCallback),
        [state](const UploadChunkResponse& table)
        {
            // The caller may pass an empty function, which would throw if called. The wrapper is a
            // temporary, so the caller must not keep a reference to it after its function returns.
            if (state->OnChunkResponse)
                state->OnChunkResponse(ChaffwindUploadChunkResponse(table));
        });
}

} // namespace Spatik::Chaffwind
