#include "telemetry/TelemetryFileManager.h"

#include "core/Format.h"
#include "telemetry/SystemSpoolFileSystem.h"
#include "telemetry/TimeUtil.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

namespace
{
constexpr std::string_view kDataSuffix = ".dat";

[[nodiscard]] bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

[[nodiscard]] bool IsSpoolFileOf(std::string_view name, std::string_view prefix)
{
    return name.starts_with(prefix) && EndsWith(name, kDataSuffix);
}

// The age of a spool file from its name ("{prefix}_{ms}_{n}.dat", collision suffixes after it): a name that does
// not parse counts as oldest.
[[nodiscard]] std::tuple<std::int64_t, std::int64_t> AgeOf(std::string_view name, std::string_view prefix)
{
    std::string_view rest = name.substr(prefix.size());
    std::int64_t ms = 0;
    std::int64_t counter = 0;
    if (!rest.starts_with('_'))
        return {0, 0};
    rest.remove_prefix(1);
    auto [afterMs, msError] = std::from_chars(rest.data(), rest.data() + rest.size(), ms);
    if (msError != std::errc() || afterMs == rest.data() + rest.size() || *afterMs != '_')
        return {0, 0};
    const char* counterBegin = afterMs + 1;
    auto [afterCounter, counterError] = std::from_chars(counterBegin, rest.data() + rest.size(), counter);
    if (counterError != std::errc())
        return {ms, 0};
    return {ms, counter};
}
} // namespace

TelemetryFileManager::TelemetryFileManager(Options options, const Utils::TimeUtil& time,
                                           const Logging::LogService* logService,
                                           std::shared_ptr<ISpoolFileSystem> fileSystem)
    : m_options(std::move(options)), m_time(time), m_flushLogger(Logging::LogOptions::Flush, logService),
      m_fileSystem(fileSystem ? std::move(fileSystem) : std::make_shared<SystemSpoolFileSystem>())
{
    m_dataDirectory = m_options.DirectoryOnDisk;
    if (m_dataDirectory.empty())
    {
        m_dataDirectory = DefaultDataPath();
        m_flushLogger.Warn("Directory on disk is null or empty, defaulting to: {0}", m_dataDirectory);
    }
    std::string error;
    if (!m_fileSystem->CreateDirectories(m_dataDirectory, error))
    {
        m_flushLogger.Error("Setting up data directory", error);
        return;
    }
    RemoveLeftoverTemporaryFiles();
}

std::string TelemetryFileManager::DefaultDataPath() const
{
    if (m_options.DocumentsFolder.empty())
        return std::string(DEFAULT_DATA_FOLDER);
    return m_options.DocumentsFolder + "/" + std::string(DEFAULT_DATA_FOLDER);
}

std::string TelemetryFileManager::PathOf(std::string_view name) const
{
    return m_dataDirectory + "/" + std::string(name);
}

void TelemetryFileManager::RemoveLeftoverTemporaryFiles()
{
    // A write that a crash interrupted left its temporary file: its envelope was never complete on disk.
    std::string error;
    const auto names = m_fileSystem->List(m_dataDirectory, error);
    if (!names)
        return;
    int removed = 0;
    for (const auto& name : *names)
    {
        if (!EndsWith(name, std::string(kDataSuffix) + std::string(kTemporarySuffix)))
            continue;
        std::string removeError;
        if (m_fileSystem->Remove(PathOf(name), removeError))
            ++removed;
    }
    if (removed > 0)
        m_flushLogger.Warn("Removed {0} unfinished spool files", removed);
}

std::vector<std::string> TelemetryFileManager::FilesOfPrefix(std::string_view filePrefix, std::string_view location)
{
    std::string error;
    auto names = m_fileSystem->List(m_dataDirectory, error);
    if (!names)
    {
        m_flushLogger.Error(location, error);
        return {};
    }
    std::erase_if(*names, [filePrefix](const std::string& name) { return !IsSpoolFileOf(name, filePrefix); });
    return std::move(*names);
}

std::vector<std::string> TelemetryFileManager::GetTelemetryDataOnDisk(std::string_view filePrefix)
{
    return FilesOfPrefix(filePrefix, "GetTelemetryDataOnDisk");
}

std::string TelemetryFileManager::GetDataFileName(std::string_view filePrefix)
{
    std::int64_t number = 0;
    {
        std::lock_guard lock(m_fileNumLock);
        number = ++m_fileCounter;
    }
    std::string name = Ruvadi::Core::Format("{0}_{1}_{2}.dat", filePrefix, m_time.NowMs(), number);
    for (int suffix = 1;; ++suffix)
    {
        std::string error;
        const auto exists = m_fileSystem->Exists(PathOf(name), error);
        if (!exists)
        {
            m_flushLogger.Error("GetDataFileName", error);
            return name;
        }
        if (!*exists)
            return name;
        name = Ruvadi::Core::Format("{0}({1}).dat", name, suffix);
    }
}

bool TelemetryFileManager::WriteToDisk(const ClientTelemetryBatchProto& telemetryToFlush, std::string_view filePrefix)
{
    return Write(telemetryToFlush, filePrefix, Mark::Waiting).has_value();
}

std::optional<std::string> TelemetryFileManager::WriteInFlight(const ClientTelemetryBatchProto& telemetryToFlush,
                                                               std::string_view filePrefix)
{
    return Write(telemetryToFlush, filePrefix, Mark::InFlight);
}

std::optional<std::string> TelemetryFileManager::Write(const ClientTelemetryBatchProto& telemetryToFlush,
                                                       std::string_view filePrefix, Mark mark)
{
    const std::string bytes = telemetryToFlush.ToByteArray();
    std::string name = GetDataFileName(filePrefix);
    const std::string finalPath = PathOf(name);
    const std::string temporaryPath = finalPath + std::string(kTemporarySuffix);
    if (mark == Mark::InFlight)
    {
        // Marked before the rename makes it visible, so no pop can take a file whose upload is starting.
        std::lock_guard lock(m_fileNumLock);
        m_inFlight.insert(name);
    }

    std::string error;
    const auto written = m_fileSystem->Write(temporaryPath, bytes, error);
    bool complete = written.has_value() && *written == bytes.size();
    if (written && !complete && error.empty())
        error = Ruvadi::Core::Format("short write, {0} of {1} bytes", *written, bytes.size());
    complete = complete && m_fileSystem->Sync(temporaryPath, error);
    complete = complete && m_fileSystem->Rename(temporaryPath, finalPath, error);
    if (!complete)
    {
        m_flushLogger.Error("FlushToDisk", error);
        std::string removeError;
        (void)m_fileSystem->Remove(temporaryPath, removeError);
        if (mark == Mark::InFlight)
        {
            std::lock_guard lock(m_fileNumLock);
            m_inFlight.erase(name);
        }
        return std::nullopt;
    }
    m_flushLogger.Info("Telemetry written to disk.");
    EnforceCapacity(filePrefix);
    return name;
}

void TelemetryFileManager::EnforceCapacity(std::string_view filePrefix)
{
    std::lock_guard lock(m_fileNumLock);
    auto names = FilesOfPrefix(filePrefix, "FlushToDisk");
    std::erase_if(names, [this](const std::string& name) { return m_inFlight.contains(name); });
    if (names.size() <= m_options.MaxFiles)
        return;
    std::sort(names.begin(), names.end(),
              [filePrefix](const std::string& a, const std::string& b)
              { return std::make_tuple(AgeOf(a, filePrefix), a) < std::make_tuple(AgeOf(b, filePrefix), b); });
    const std::size_t excess = names.size() - m_options.MaxFiles;
    std::int64_t deleted = 0;
    for (std::size_t i = 0; i < excess; ++i)
    {
        std::string error;
        if (m_fileSystem->Remove(PathOf(names[i]), error))
            ++deleted;
    }
    m_droppedForCapacity.fetch_add(deleted);
    m_flushLogger.Error("FlushToDisk",
                        Ruvadi::Core::Format("Spool folder full: deleted the {0} oldest files", deleted));
}

std::vector<SpooledEnvelope> TelemetryFileManager::PopTelemetryFromDisk(std::string_view filePrefix)
{
    std::lock_guard lock(m_fileNumLock);
    std::vector<SpooledEnvelope> popped;
    for (const auto& name : FilesOfPrefix(filePrefix, "PopTelemetryFromDisk"))
    {
        if (m_inFlight.contains(name))
            continue;
        std::string error;
        const auto content = m_fileSystem->Read(PathOf(name), error);
        if (!content)
        {
            // Left for a later pop: the file may be readable then.
            m_flushLogger.Error("PopTelemetryFromDisk", error);
            continue;
        }
        auto envelope = ClientTelemetryBatchProto::ParseFrom(*content);
        if (!envelope)
        {
            // Set aside out of the spool pattern, so it never stops the files after it.
            std::string renameError;
            const bool moved =
                m_fileSystem->Rename(PathOf(name), PathOf(name) + std::string(kSetAsideSuffix), renameError);
            m_setAside.fetch_add(1);
            m_flushLogger.Error("PopTelemetryFromDisk",
                                Ruvadi::Core::Format("Spool file {0} does not parse ({1} bytes); {2}", name,
                                                     content->size(), moved ? "set aside" : renameError));
            continue;
        }
        m_inFlight.insert(name);
        popped.push_back({name, std::move(*envelope)});
    }
    return popped;
}

void TelemetryFileManager::CompleteUpload(const std::string& fileName, SpoolVerdict verdict)
{
    std::lock_guard lock(m_fileNumLock);
    m_inFlight.erase(fileName);
    if (verdict == SpoolVerdict::Delivered)
        DeleteFileFromDisk(fileName);
}

void TelemetryFileManager::DeleteFileFromDisk(const std::string& fileName)
{
    std::string error;
    if (!m_fileSystem->Remove(PathOf(fileName), error))
        m_flushLogger.Error("DeleteFilesFromDisk", error);
}

void TelemetryFileManager::ClearAllDataFromDisk(std::string_view filePrefix)
{
    std::lock_guard lock(m_fileNumLock);
    for (const auto& name : FilesOfPrefix(filePrefix, "ClearDataFromDisk"))
    {
        std::string error;
        if (!m_fileSystem->Remove(PathOf(name), error))
        {
            m_flushLogger.Error("ClearDataFromDisk", error);
            return;
        }
        m_inFlight.erase(name);
    }
}

} // namespace Corvane::Platform::Analytics::Telemetry
