#pragma once
// One chunk's response as the caller of the chunked upload service sees it: the status and the message, copied
// from the library's response table when made (the table is not kept). Plain values; any thread.

#include "arupload/schema/UploadEnums.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Tulm::Schema::Upload
{
class UploadChunkResponse;
} // namespace Tulm::Schema::Upload

namespace Spatik::Chaffwind
{

class IChaffwindUploadChunkResponse
{
public:
    virtual ~IChaffwindUploadChunkResponse() = default;
    [[nodiscard]] virtual Tulm::Schema::Upload::ChunkStatus Status() const = 0;
    // None when the response carries no message.
    [[nodiscard]] virtual const std::optional<std::string>& StatusMessage() const = 0;
    // The chunk the response is for (the table's ChunkInfo), none when it names none: a caller that logs responses
    // tells them apart by it.
    [[nodiscard]] virtual std::optional<std::uint64_t> ChunkIndex() const = 0;
};

class ChaffwindUploadChunkResponse final : public IChaffwindUploadChunkResponse
{
public:
    explicit ChaffwindUploadChunkResponse(const Tulm::Schema::Upload::UploadChunkResponse& response);
    [[nodiscard]] Tulm::Schema::Upload::ChunkStatus Status() const override { return m_status; }
    [[nodiscard]] const std::optional<std::string>& StatusMessage() const override { return m_statusMessage; }
    [[nodiscard]] std::optional<std::uint64_t> ChunkIndex() const override { return m_chunkIndex; }

private:
    Tulm::Schema::Upload::ChunkStatus m_status;
    std::optional<std::string> m_statusMessage;
    std::optional<std::uint64_t> m_chunkIndex;
};

// A response whose values the test sets.
class MockUploadChunkResponse final : public IChaffwindUploadChunkResponse
{
public:
    [[nodiscard]] Tulm::Schema::Upload::ChunkStatus Status() const override { return m_status; }
    [[nodiscard]] const std::optional<std::string>& StatusMessage() const override { return m_statusMessage; }
    void SetStatus(Tulm::Schema::Upload::ChunkStatus status) { m_status = status; }
    void SetStatusMessage(std::optional<std::string> message) { m_statusMessage = std::move(message); }
    [[nodiscard]] std::optional<std::uint64_t> ChunkIndex() const override { return std::nullopt; }

private:
    Tulm::Schema::Upload::ChunkStatus m_status = Tulm::Schema::Upload::ChunkStatus::none;
    std::optional<std::string> m_statusMessage;
};

} // namespace Spatik::Chaffwind
