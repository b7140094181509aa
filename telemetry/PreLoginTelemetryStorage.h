#pragma once
// The pre-login batches not yet sent, as files in one folder ("prelogin-telemetry" in the data folder). A file is
// written whole under a temporary name, synced and then linked to its final name, which is never replaced: a
// reader sees a complete batch or none, and a crash, a second storage object on the same folder or a clock that
// repeats an instant (the headless runs' clock) never costs an earlier file. Any thread; the file operations of
// one storage are serialised.
//
//     PreLoginTelemetryStorage storage(dataFolder / "prelogin-telemetry", time, logService);
//     const auto name = storage.WriteToDisk(batch.ToByteArray(), "GAME_CLIENT PlatformPreLoginTrackingPlexoproto");

#include "telemetry/IPreLoginTelemetryStorage.h"
#include "telemetry/InternalLogHandler.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

namespace Corvane::Platform::Analytics::Telemetry
{

namespace Utils
{
class TimeUtil;
}

class PreLoginTelemetryStorage final : public IPreLoginTelemetryStorage
{
public:
    static constexpr std::string_view kFileSuffix = ".dat";
    // Stored batches are ours, but a damaged or planted file may be anything: one above this is discarded.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    // Creates the folder (and missing parents, 0700); the clock and the log are borrowed.
    PreLoginTelemetryStorage(std::filesystem::path directoryPath, const Utils::TimeUtil& time,
                             const Logging::LogService* logService);
    PreLoginTelemetryStorage(const PreLoginTelemetryStorage&) = delete;
    PreLoginTelemetryStorage& operator=(const PreLoginTelemetryStorage&) = delete;

    [[nodiscard]] std::optional<std::string> WriteToDisk(std::string_view bytes, std::string_view filePrefix) override;
    bool Delete(std::string_view name) override;
    [[nodiscard]] std::vector<StoredTelemetryFile> ReadFromDisk(std::string_view filePrefix) override;

    // The absolute folder path.
    [[nodiscard]] std::string GetDirectoryName() const { return m_fullPath.string(); }

protected:
    void Discard(std::string_view name, std::string_view why) override;

private:
    [[nodiscard]] bool DeleteLocked(std::string_view name);
    // A stored file that cannot be used goes to "<name>.damaged-<time>", with one warning in the game's log.
    void SetAsideLocked(std::string_view name, std::string_view why);

    std::filesystem::path m_directoryPath;
    std::filesystem::path m_fullPath;
    const Utils::TimeUtil& m_time;
    Logging::InternalLogHandler m_basicLogger;
    std::mutex m_locker;            // serialises every file operation of this storage
    std::int64_t m_sequenceNum = 0; // counts this object's files; 1 for the first
};

} // namespace Corvane::Platform::Analytics::Telemetry
