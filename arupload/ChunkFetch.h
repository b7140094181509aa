#pragma once
// What the chunked upload service reads for chunk i of a file: the chunk's bytes (file length / chunk count each,
// the last one carrying the remainder) as a finished UploadChunkBody table, with the chunk's write-and-delete
// authorisation and its storage target from the upload description. The chunk is read until its length or the
// file's end; a chunk that comes up short, an index outside the count or the description, a count below 1 and a
// length above the maximum give no chunk (and log why, never an authorisation), so the library's holders stay empty
// and it treats the chunk as failed. Each fetch opens the file on its own; any thread.

#include "arupload/ChaffwindUploadData.h"
#include "arupload/GcsInfoProvider.h"
#include "arupload/schema/UploadTables.h"
#include "engine/FileStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace Spatik::Chaffwind
{

struct FetchedChunk
{
    FinishedTable<Tulm::Schema::Upload::UploadServiceInfo> ServiceInfo;
    FinishedTable<Tulm::Schema::Upload::UploadAuth> Auth;
    FinishedTable<Tulm::Schema::Upload::UploadChunkBody> Body;
};

// The offset and length of chunk i of a file of `fileLength` bytes in `chunkCount` chunks; none for a count below
// 1 or an index outside it.
struct ChunkSpan
{
    std::uint64_t Offset = 0;
    std::uint64_t Length = 0;
};
[[nodiscard]] std::optional<ChunkSpan> SpanOfChunk(std::uint64_t fileLength, std::int32_t chunkCount,
                                                   std::uint64_t index);

class ChunkFetch
{
public:
    // The largest chunk the service reads by default.
    static constexpr std::uint64_t kDefaultMaxChunkBytes = 64ull * 1024 * 1024;
    // The initial size of every builder of the service.
    static constexpr std::size_t FLAT_BUFFER_INITIAL_SIZE = 1024;

    // How a fetch reads the file when given one (tests give a file that comes up short); without one, the file
    // store reads the chunk straight into the body's builder.
    using RangeReader = std::function<Ruvadi::Engine::FileRange(const std::filesystem::path& file, std::uint64_t offset,
                                                                std::size_t length)>;

    [[nodiscard]] static std::optional<FetchedChunk>
    Fetch(const std::filesystem::path& filePath, const IChaffwindUploadData& data, std::int32_t chunkCount,
          std::uint64_t index, std::uint64_t maxChunkBytes = kDefaultMaxChunkBytes, const RangeReader& read = {});
};

} // namespace Spatik::Chaffwind
