#include "arupload/ChunkFetch.h"

#include "arupload/ChunkBufferAllocator.h"
#include "core/LogGroup.h"
#include "engine/FileStore.h"

#include <algorithm>
#include <limits>

namespace Spatik::Chaffwind
{

using namespace Tulm::Schema::Upload; // NOLINT: the schema's tables are this file's vocabulary

namespace
{

const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("arupload.chunk_fetch", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

} // namespace

std::optional<ChunkSpan> SpanOfChunk(std::uint64_t fileLength, std::int32_t chunkCount, std::uint64_t index)
{
    if (chunkCount < 1 || index >= static_cast<std::uint64_t>(chunkCount))
        return std::nullopt;
    const std::uint64_t size = fileLength / static_cast<std::uint64_t>(chunkCount);
    const std::uint64_t offset = index * size;
    const bool last = index + 1 == static_cast<std::uint64_t>(chunkCount);
    return ChunkSpan{offset, last ? fileLength - offset : size};
}

std::optional<FetchedChunk> ChunkFetch::Fetch(const std::filesystem::path& filePath, const IChaffwindUploadData& data,
                                              std::int32_t chunkCount, std::uint64_t index, std::uint64_t maxChunkBytes,
                                              const RangeReader& read)
{
    if (index >= data.ChunkData().size())
    {
        Log().Error("chunk {0} is not in the upload's description ({1} chunks described)", index,
                    data.ChunkData().size());
        return std::nullopt;
    }
    const auto size = read ? read(filePath, 0, 0) : Ruvadi::Engine::FileStore::ReadRange(filePath, 0, 0);
    if (!size.Result.Ok())
    {
        Log().Error("chunk {0}: {1}", index, size.Result.Message);
        return std::nullopt;
    }
    const auto span = SpanOfChunk(size.FileSize, chunkCount, index);
    if (!span)
    {
        Log().Error("chunk {0} is outside the upload's {1} chunks", index, chunkCount);
        return std::nullopt;
    }
    // The body's vector counts its bytes in 32 bits, and a chunk is held whole in memory.
    if (span->Length > maxChunkBytes || span->Length >= std::numeric_limits<std::int32_t>::max())
    {
        Log().Error("chunk {0} of {1} bytes is above the {2} bytes a chunk may hold", index, span->Length,
                    maxChunkBytes);
        return std::nullopt;
    }
    const std::size_t length = static_cast<std::size_t>(span->Length);
    // A file shorter than its chunk count gives empty chunks before the last: well formed, and told as the library
    // always told them.
    if (length == 0)
        Log().Error("Filestream is reading empty byte");

    // Room for the whole chunk at once (growing by doubling would copy a large chunk several times), and the chunk
    // read straight into its place in the body: one pass over its bytes.
    auto body = std::make_unique<Builder>(FLAT_BUFFER_INITIAL_SIZE + length, &ChunkBufferAllocator::Shared());
    std::uint8_t* place = nullptr;
    const auto vector =
        VectorOffset<std::uint8_t>(body->CreateUninitializedVector(length, sizeof(std::uint8_t), &place));
    const auto into = std::span(reinterpret_cast<char*>(place), length);
    std::size_t got = 0;
    bool ok = false;
    if (read)
    {
        const auto chunk = read(filePath, span->Offset, length);
        ok = chunk.Result.Ok() && chunk.Bytes.size() >= length;
        if (ok)
            std::copy_n(chunk.Bytes.data(), length, into.data());
        got = ok ? length : 0;
    }
    else
    {
        const auto chunk = Ruvadi::Engine::FileStore::ReadRangeInto(filePath, span->Offset, into);
        got = chunk.Read;
        ok = chunk.Result.Ok() && got == length;
    }
    if (!ok)
    {
        // Fewer bytes than the chunk's length (the file shrank, or a read failed): no chunk rather than zeros.
        Log().Error("Filestream is reading empty byte");
        return std::nullopt;
    }
    body->Finish(UploadChunkBody::CreateUploadChunkBody(*body, vector));
    const UploadChunkBody bodyTable = UploadChunkBody::GetRootAsUploadChunkBody(FinishedBuffer(*body));

    const auto& entry = data.ChunkData()[static_cast<std::size_t>(index)];
    return FetchedChunk{
        GcsInfoProvider::CreateGcsServiceInfoPerChunk(FLAT_BUFFER_INITIAL_SIZE, data.GcsBucket(), entry.FilePath),
        GcsInfoProvider::CreateGcsSignedWriteUploadAuthPerChunk(
            FLAT_BUFFER_INITIAL_SIZE, entry.UploadAuthentication.Authorization, entry.UploadAuthentication.Date,
            entry.DeleteAuthentication.Authorization, entry.DeleteAuthentication.Date),
        FinishedTable<UploadChunkBody>{std::move(body), bodyTable}};
}

} // namespace Spatik::Chaffwind
