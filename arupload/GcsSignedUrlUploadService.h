#pragma once
// The chunked upload service: sends one local file to cloud object storage in numbered chunks through an upload
// session of the native upload library, from a description the caller got from a signing server (chunk objects with
// signed write and delete authorisations, the target with its signed compose authorisation). It makes the session's
// description, a fresh session database, the driver for the caller's stage and the combined rate, and answers the
// library's chunk requests by reading the chunk from the file (ChunkFetch). The caller hears the result and each
// chunk's response through its two functions, on the library's callback threads. Made and called on the main thread
// (its UUIDs come from the engine's random source); no authorisation reaches a log line.
//
//     GcsSignedUrlUploadService service(random);
//     auto session = service.CreateChaffwindUploadSession(topology.Stage(), file, data, 3, &rates,
//                                                          onFinished, onChunkResponse);
//     while (!session->IsFinished()) session->Process();   // once a frame

#include "arupload/ChaffwindSession.h"
#include "arupload/ChaffwindUploadChunkResponse.h"
#include "arupload/ChaffwindUploadData.h"
#include "arupload/ChunkFetch.h"
#include "arupload/Rate.h"
#include "core/Guid.h"
#include "engine/RandomSource.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace Spatik::Chaffwind
{

class IGcsSignedUrlUploadService
{
public:
    using SuccessCallback = std::function<void(bool)>;
    using ChunkResponseCallback = std::function<void(const IChaffwindUploadChunkResponse&)>;

    virtual ~IGcsSignedUrlUploadService() = default;
    [[nodiscard]] virtual std::unique_ptr<IChaffwindSession>
    CreateChaffwindUploadSession(const Ruvadi::Core::Guid& stage, const std::filesystem::path& filePath,
                                 std::shared_ptr<const IChaffwindUploadData> data, std::int32_t chunkCount,
                                 const std::vector<::Chaffwind::Rate*>* rates, SuccessCallback uploadSuccessCallback,
                                 ChunkResponseCallback uploadChunkResponseCallback) = 0;
};

class GcsSignedUrlUploadService final : public IGcsSignedUrlUploadService
{
public:
    static constexpr std::size_t FLAT_BUFFER_INITIAL_SIZE = ChunkFetch::FLAT_BUFFER_INITIAL_SIZE;
    // The bound of each half of a session's UUID (exclusive).
    static constexpr std::int32_t kUuidHalfBound = 0x7FFFFFFF;

    explicit GcsSignedUrlUploadService(Ruvadi::Engine::RandomSource& random,
                                       std::uint64_t maxChunkBytes = ChunkFetch::kDefaultMaxChunkBytes)
        : m_random(random), m_maxChunkBytes(maxChunkBytes)
    {
    }

    // A chunk count below 1 (argument-out-of-range, "chunkCount"), no description ("data") or no rates ("c") fail
    // before anything reaches the library; a failure the library reports while the rate or the session is made is
    // raised from here.
    [[nodiscard]] std::unique_ptr<IChaffwindSession>
    CreateChaffwindUploadSession(const Ruvadi::Core::Guid& stage, const std::filesystem::path& filePath,
                                 std::shared_ptr<const IChaffwindUploadData> data, std::int32_t chunkCount,
                                 const std::vector<::Chaffwind::Rate*>* rates, SuccessCallback uploadSuccessCallback,
                                 ChunkResponseCallback uploadChunkResponseCallback) override;

    // The session description: bucket and target (one leading slash dropped), the compose authorisation, a UUID
    // whose halves are drawn from the random source, and the chunk count; a finished buffer with the table as root.
    [[nodiscard]] static std::unique_ptr<Tulm::Schema::Upload::Builder>
    BuildSessionInfo(const IChaffwindUploadData& data, std::int32_t chunkCount, Ruvadi::Engine::RandomSource& random);

private:
    Ruvadi::Engine::RandomSource& m_random;
    std::uint64_t m_maxChunkBytes;
};

} // namespace Spatik::Chaffwind
