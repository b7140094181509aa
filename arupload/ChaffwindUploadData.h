#pragma once
// The description of one chunked upload as the signing server gives it: the bucket, each chunk's object path with
// its signed write and delete authorisations, and the composed target with its signed compose authorisation. Plain
// values, set once; the authorisations are credentials and never reach a log line. Any thread.

#include <cstdint>
#include <string>
#include <vector>

namespace Spatik::Chaffwind
{

// One signed authorisation and the date issued with it, exactly as the signing server gave them.
struct Authentication
{
    Authentication() = default;
    Authentication(std::string authorization, std::string date)
        : Authorization(std::move(authorization)), Date(std::move(date))
    {
    }
    std::string Authorization;
    std::string Date;
};

// The composed object's path in the bucket and its compose authorisation.
struct ComposeData
{
    ComposeData() = default;
    ComposeData(std::string targetFilePath, Spatik::Chaffwind::Authentication authentication)
        : TargetFilePath(std::move(targetFilePath)), Authentication(std::move(authentication))
    {
    }
    std::string TargetFilePath;
    Spatik::Chaffwind::Authentication Authentication;
};

// One chunk's object path with its write and delete authorisations.
struct ChunkData
{
    ChunkData() = default;
    ChunkData(std::string filePath, Authentication uploadAuthentication, Authentication deleteAuthentication)
        : FilePath(std::move(filePath)), UploadAuthentication(std::move(uploadAuthentication)),
          DeleteAuthentication(std::move(deleteAuthentication))
    {
    }
    std::string FilePath;
    Authentication UploadAuthentication;
    Authentication DeleteAuthentication;
};

class IChaffwindUploadData
{
public:
    virtual ~IChaffwindUploadData() = default;
    [[nodiscard]] virtual const std::string& GcsBucket() const = 0;
    // Travels with the description; the service uses its own chunk-count argument.
    [[nodiscard]] virtual std::int32_t NumberOfChunks() const = 0;
    [[nodiscard]] virtual const Spatik::Chaffwind::ComposeData& ComposeData() const = 0;
    // Entry i describes chunk i.
    [[nodiscard]] virtual const std::vector<Spatik::Chaffwind::ChunkData>& ChunkData() const = 0;
};

class ChaffwindUploadData final : public IChaffwindUploadData
{
public:
    ChaffwindUploadData(std::string gcsBucket, std::int32_t numOfChunks, Spatik::Chaffwind::ComposeData composeData,
                        std::vector<Spatik::Chaffwind::ChunkData> chunkData)
        : m_gcsBucket(std::move(gcsBucket)), m_numberOfChunks(numOfChunks), m_composeData(std::move(composeData)),
          m_chunkData(std::move(chunkData))
    {
    }
    [[nodiscard]] const std::string& GcsBucket() const override { return m_gcsBucket; }
    [[nodiscard]] std::int32_t NumberOfChunks() const override { return m_numberOfChunks; }
    [[nodiscard]] const Spatik::Chaffwind::ComposeData& ComposeData() const override { return m_composeData; }
    [[nodiscard]] const std::vector<Spatik::Chaffwind::ChunkData>& ChunkData() const override { return m_chunkData; }

private:
    std::string m_gcsBucket;
    std::int32_t m_numberOfChunks;
    Spatik::Chaffwind::ComposeData m_composeData;
    std::vector<Spatik::Chaffwind::ChunkData> m_chunkData;
};

// A description whose values nothing sets: no bucket, 0 chunks, empty compose data, no chunk list.
class MockChaffwindUploadData final : public IChaffwindUploadData
{
public:
    [[nodiscard]] const std::string& GcsBucket() const override { return m_gcsBucket; }
    [[nodiscard]] std::int32_t NumberOfChunks() const override { return 0; }
    [[nodiscard]] const Spatik::Chaffwind::ComposeData& ComposeData() const override { return m_composeData; }
    [[nodiscard]] const std::vector<Spatik::Chaffwind::ChunkData>& ChunkData() const override { return m_chunkData; }

private:
    std::string m_gcsBucket;
    Spatik::Chaffwind::ComposeData m_composeData;
    std::vector<Spatik::Chaffwind::ChunkData> m_chunkData;
};

} // namespace Spatik::Chaffwind
