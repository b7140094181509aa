#pragma once
// The spool folder of the uploader. Every file goes through the engine's file store: written whole under a private
// temporary name, forced to the disk and renamed to its final name, so a pop sees complete files only and a crash
// leaves no torn file; read only when it is a plain file of bounded size. Popped files stay, marked in flight, until
// their upload ends. A file that does not parse, holds no records or is not a plain file is set aside as
// "<name>.damaged-<time>" and one that cannot be read is left for a later pop, each with one warning in the game's
// log ("telemetry.spool"); the folder is capped, oldest files going first. Any thread: names, pops and marks under
// one lock, the file writes outside it.

#include "telemetry/ISpoolFileSystem.h"
#include "telemetry/ITelemetryFileManager.h"
#include "telemetry/InternalLogHandler.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{

namespace Utils
{
class TimeUtil;
}

class TelemetryFileManager final : public ITelemetryFileManager
{
public:
    static constexpr std::string_view DEFAULT_DATA_FOLDER = "telemetry";
    // Generous: at 20 KB a file, some 100 MB of envelopes that could not be sent.
    static constexpr std::size_t kDefaultMaxFiles = 5000;

    struct Options
    {
        std::string DirectoryOnDisk;
        std::string DocumentsFolder; // the platform's documents folder, behind DEFAULT_DATA_PATH
        std::size_t MaxFiles = kDefaultMaxFiles;
    };

    // The clock and the log are borrowed and must outlive the manager; null file system means the system's.
    TelemetryFileManager(Options options, const Utils::TimeUtil& time, const Logging::LogService* logService,
                         std::shared_ptr<ISpoolFileSystem> fileSystem = nullptr);
    TelemetryFileManager(const TelemetryFileManager&) = delete;
    TelemetryFileManager& operator=(const TelemetryFileManager&) = delete;

    [[nodiscard]] const std::string& DataDirectory() const { return m_dataDirectory; }
    [[nodiscard]] std::string DefaultDataPath() const;

    void ClearAllDataFromDisk(std::string_view filePrefix) override;
    [[nodiscard]] std::vector<SpooledEnvelope> PopTelemetryFromDisk(std::string_view filePrefix) override;
    [[nodiscard]] bool WriteToDisk(const ClientTelemetryBatchProto& telemetryToFlush,
                                   std::string_view filePrefix) override;
    [[nodiscard]] std::optional<std::string> WriteInFlight(const ClientTelemetryBatchProto& telemetryToFlush,
                                                           std::string_view filePrefix) override;
    void CompleteUpload(const std::string& fileName, SpoolVerdict verdict) override;

    // Deletes the file of that name (a spool file's name, not a path).
    void DeleteFileFromDisk(const std::string& fileName);
    // The prefix's spool files in listing order, empty on error.
    [[nodiscard]] std::vector<std::string> GetTelemetryDataOnDisk(std::string_view filePrefix);
    // The next free name for the prefix.
    [[nodiscard]] std::string GetDataFileName(std::string_view filePrefix);

    // Files deleted because the folder was full, and files set aside as damaged.
    [[nodiscard]] std::int64_t DroppedForCapacity() const { return m_droppedForCapacity.load(); }
    [[nodiscard]] std::int64_t SetAside() const { return m_setAside.load(); }

private:
    [[nodiscard]] std::string PathOf(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> FilesOfPrefix(std::string_view filePrefix, std::string_view location);
    enum class Mark
    {
        Waiting,  // a later pop takes it
        InFlight, // its upload has started
    };
    [[nodiscard]] std::optional<std::string> Write(const ClientTelemetryBatchProto& telemetryToFlush,
                                                   std::string_view filePrefix, Mark mark);
    void RemoveLeftoverTemporaryFiles();
    // Under m_fileNumLock.
    void SetAsideLocked(const std::string& name, const std::string& why);
    void ReportOnce(const std::string& name, const std::string& text);
    void EnforceCapacity(std::string_view filePrefix);

    Options m_options;
    const Utils::TimeUtil& m_time;
    Logging::InternalLogHandler m_flushLogger;
    std::shared_ptr<ISpoolFileSystem> m_fileSystem;
    std::string m_dataDirectory;

    std::mutex m_fileNumLock;         // guards m_fileCounter, m_inFlight and every pop
    std::int64_t m_fileCounter = 0;   // the last number given to a file name in this process
    std::set<std::string> m_inFlight; // popped files whose upload has not ended
    std::set<std::string> m_reported; // files left in place that were reported once already
    std::atomic<std::int64_t> m_droppedForCapacity{0};
    std::atomic<std::int64_t> m_setAside{0};
};

} // namespace Corvane::Platform::Analytics::Telemetry
