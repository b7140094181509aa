/*
 * Keeps telemetry batches as files in one folder until their upload is settled. A write serializes
 * the batch, picks a free name, stores it and then trims the prefix's waiting files to the cap. A
 * pop reads and parses the waiting files, marks each one it returns as in flight and leaves it on
 * disk; CompleteUpload later drops the mark and deletes the file if it was delivered. The set of
 * in-flight names ties these steps together: pops and trimming both skip names in it. One
 * non-recursive mutex guards that set and the counter, so a method that takes it must not be
 * called with it held.
 */
#include "telemetry/TelemetryFileManager.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "telemetry/SystemSpoolFileSystem.h"
#include "telemetry/TimeUtil.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <tuple>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

namespace
{
constexpr std::string_view kDataSuffix = ".dat";

[[nodiscard]] bool EndsWith(std::string_view text, std::string_view suffix)
{
    // The size test comes first because the subtraction is unsigned: a shorter text would wrap
    // around and make substr throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

[[nodiscard]] bool IsSpoolFileOf(std::string_view name, std::string_view prefix)
{
    return name.starts_with(prefix) && EndsWith(name, kDataSuffix);
}

// A temporary file of a spool write that a crash cut short: the store's "<name>.dat.tmp-XXXXXX", or the
// "<name>.dat.tmp" of earlier versions.
[[nodiscard]] bool IsLeftoverTemporary(std::string_view name)
{
    constexpr std::string_view kMark = ".dat.tmp";
    if (EndsWith(name, kMark))
        return true;
    constexpr std::size_t kStoreSuffix = 7; // "-XXXXXX"
    // The six characters after the dash are not checked, only the dash and the mark before it. For
    // "p_5_1.dat.tmp-a1B2c3" (20 characters) the dash is at 13 and the mark starts at 5. The
    // strict comparison asks for at least one character before the mark.
    return name.size() > kMark.size() + kStoreSuffix && name[name.size() - kStoreSuffix] == '-' &&
           name.substr(name.size() - kStoreSuffix - kMark.size(), kMark.size()) == kMark;
}

// The game's log, which a run prints at Warning: the library's own log has no handler there.
const Ruvadi::Core::LogGroup& SpoolLog()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("telemetry.spool", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

// Damaged copies are named by the wall clock: the run's clock may repeat an instant from run to run.
[[nodiscard]] std::int64_t WallClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The age of a spool file from its name ("{prefix}_{ms}_{n}.dat", collision suffixes after it): a name that does
// not parse counts as oldest.
[[nodiscard]] std::tuple<std::int64_t, std::int64_t> AgeOf(std::string_view name, std::string_view prefix)
{
    // The name must already start with the prefix, as the names from FilesOfPrefix do; substr
    // throws if the name is shorter than the prefix.
    std::string_view rest = name.substr(prefix.size());
    std::int64_t ms = 0;
    std::int64_t counter = 0;
    if (!rest.starts_with('_'))
        return {0, 0};
    rest.remove_prefix(1);
    auto [afterMs, msError] = std::from_chars(rest.data(), rest.data() + rest.size(), ms);
    // A time too large for 64 bits is an error here too, so such a name also sorts as oldest.
    if (msError != std::errc() || afterMs == rest.data() + rest.size() || *afterMs != '_')
        return {0, 0};
    const char* counterBegin = afterMs + 1;
    // Parsing stops at the first non-digit, so "p_1700_12.dat(1).dat" with prefix "p" still gives
    // {1700, 12}. Comparing numbers puts counter 9 before 10, which comparing text would not.
    auto [afterCounter, counterError] = std::from_chars(counterBegin, rest.data() + rest.size(), counter);
    // The time is still good when the counter is not, so the file keeps its place among the others
    // by time.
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
    // A failure does not stop construction: the object stays usable and later calls log their own
    // errors. Only the cleanup is skipped.
    if (!m_fileSystem->CreateDirectories(m_dataDirectory, error))
    {
        m_flushLogger.Error("Setting up data directory", error);
        return;
    }
    RemoveLeftoverTemporaryFiles();
}

std::string TelemetryFileManager::DefaultDataPath() const
{
    // Without a documents folder the result is the relative path "telemetry", resolved against the
    // working directory.
    if (m_options.DocumentsFolder.empty())
        return std::string(DEFAULT_DATA_FOLDER);
    return m_options.DocumentsFolder + "/" + std::string(DEFAULT_DATA_FOLDER);
}

std::string TelemetryFileManager::PathOf(std::string_view name) const
{
    return m_dataDirectory + "/" + std::string(name);
}

// Runs only from the constructor, before this manager has written anything, so it cannot take a
// temporary file of its own writes. It looks at the whole folder, whatever the prefix.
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
        if (!IsLeftoverTemporary(name))
            continue;
        std::string removeError;
        if (m_fileSystem->Remove(PathOf(name), removeError))
            ++removed;
    }
    if (removed > 0)
        m_flushLogger.Warn("Removed {0} unfinished spool files", removed);
}

// The location is only the label a failed listing is logged under. Callers get an empty list then,
// the same as for a folder without matching files.
std::vector<std::string> TelemetryFileManager::FilesOfPrefix(std::string_view filePrefix, std::string_view location)
{
    std::string error;
    auto names = m_fileSystem->List(m_dataDirectory, error);
    if (!names)
    {
        m_flushLogger.Error(location, error);
        return {};
    }
    // The ".dat" ending also keeps out temporary files and the copies set aside as damaged.
    std::erase_if(*names, [filePrefix](const std::string& name) { return !IsSpoolFileOf(name, filePrefix); });
    // The list lives inside the result object, so without the move it would be copied on return.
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
        // Held only for the increment: the number is unique within the process, and the disk
        // checks below run without blocking pops.
        std::lock_guard lock(m_fileNumLock);
        number = ++m_fileCounter;
    }
    std::string name = Ruvadi::Core::Format("{0}_{1}_{2}.dat", filePrefix, m_time.NowMs(), number);
    for (int suffix = 1;; ++suffix)
    {
        std::string error;
        // The counter restarts at 1 in each process, so an earlier run can have left a file with
        // the same time and number.
        const auto exists = m_fileSystem->Exists(PathOf(name), error);
        if (!exists)
        {
            m_flushLogger.Error("GetDataFileName", error);
            // With the check failing there is no telling whether the name is taken, so it is
            // returned as it stands instead of looping on.
            return name;
        }
        if (!*exists)
            return name;
        // "p_1700_1.dat" becomes "p_1700_1.dat(1).dat", which still has the prefix and the ending
        // that listings look for.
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
    // The caller must hand the returned name to CompleteUpload. Until then the mark hides the file
    // from pops and from the capacity trim.
    return Write(telemetryToFlush, filePrefix, Mark::InFlight);
}

std::optional<std::string> TelemetryFileManager::Write(const ClientTelemetryBatchProto& telemetryToFlush,
                                                       std::string_view filePrefix, Mark mark)
{
    const std::string bytes = telemetryToFlush.ToByteArray();
    std::string name = GetDataFileName(filePrefix);
    const std::string finalPath = PathOf(name);
    if (mark == Mark::InFlight)
    {
        // Marked before the rename makes it visible, so no pop can take a file whose upload is starting.
        std::lock_guard lock(m_fileNumLock);
        m_inFlight.insert(name);
    }

    // The store writes a private temporary file beside it (not "*.dat", so no pop reads it half-written), syncs
    // it and renames it to the final name.
    if (const auto written = m_fileSystem->Write(finalPath, bytes); !written.Ok())
    {
        m_flushLogger.Error("FlushToDisk", written.Message);
        if (mark == Mark::InFlight)
        {
            std::lock_guard lock(m_fileNumLock);
            // No file came of it, so no upload will ever end and clear this mark.
            m_inFlight.erase(name);
        }
        return std::nullopt;
    }
    m_flushLogger.Info("Telemetry written to disk.");
    // Called with the lock released, since it takes the lock itself.
    EnforceCapacity(filePrefix);
    return name;
}

void TelemetryFileManager::EnforceCapacity(std::string_view filePrefix)
{
    std::lock_guard lock(m_fileNumLock);
    auto names = FilesOfPrefix(filePrefix, "FlushToDisk");
    // Files being uploaded neither count towards the cap nor get deleted.
    std::erase_if(names, [this](const std::string& name) { return m_inFlight.contains(name); });
    if (names.size() <= m_options.MaxFiles)
        return;
    // The name breaks ties, so files of equal age, including those that do not parse, have a fixed
    // order.
    std::sort(names.begin(), names.end(),
              [filePrefix](const std::string& a, const std::string& b)
              { return std::make_tuple(AgeOf(a, filePrefix), a) < std::make_tuple(AgeOf(b, filePrefix), b); });
    // With a cap of 5000 and 5003 waiting files the first 3 go. The subtraction cannot wrap after
    // the check above.
    const std::size_t excess = names.size() - m_options.MaxFiles;
    std::int64_t deleted = 0;
    for (std::size_t i = 0; i < excess; ++i)
    {
        std::string error;
        // A file that cannot be removed is not counted and stays for the next write's trim to try
        // again.
        if (m_fileSystem->Remove(PathOf(names[i]), error))
            ++deleted;
    }
    m_droppedForCapacity.fetch_add(deleted);
    m_flushLogger.Error("FlushToDisk",
                        Ruvadi::Core::Format("Spool folder full: deleted the {0} oldest files", deleted));
}

std::vector<SpooledEnvelope> TelemetryFileManager::PopTelemetryFromDisk(std::string_view filePrefix)
{
    // Held through the reads as well, so two pops at once cannot return the same file.
    std::lock_guard lock(m_fileNumLock);
    std::vector<SpooledEnvelope> popped;
    for (const auto& name : FilesOfPrefix(filePrefix, "PopTelemetryFromDisk"))
    {
        if (m_inFlight.contains(name))
            continue;
        auto content = m_fileSystem->Read(PathOf(name));
        switch (content.Result.Status)
        {
        case Ruvadi::Engine::FileStatus::Ok:
            // Leaves the switch only and goes on to parsing; the continue in the other cases skips
            // to the next file.
            break;
        case Ruvadi::Engine::FileStatus::Missing:
            continue; // gone since the listing
        case Ruvadi::Engine::FileStatus::NotRegular:
        case Ruvadi::Engine::FileStatus::TooLarge:
            // Never one of ours: a link, FIFO or folder in a spool file's place, or far beyond any envelope.
            SetAsideLocked(name, content.Result.Message);
            continue;
        default:
            // Left for a later pop: the file may be readable then.
            m_flushLogger.Error("PopTelemetryFromDisk", content.Result.Message);
            ReportOnce(name, Ruvadi::Core::Format("telemetry spool file {0} cannot be read ({1}); it is kept for a "
                                                  "later upload",
                                                  name, content.Result.Message));
            continue;
        }
        auto envelope = ClientTelemetryBatchProto::ParseFrom(content.Bytes);
        if (!envelope)
        {
            SetAsideLocked(name, Ruvadi::Core::Format("does not parse ({0} bytes)", content.Bytes.size()));
            continue;
        }
        if (envelope->Events.empty())
        {
            // Nothing to deliver: an empty batch is never sent.
            SetAsideLocked(name, Ruvadi::Core::Format("holds no records ({0} bytes)", content.Bytes.size()));
            continue;
        }
        // Marked under the same lock that found it unmarked; the file itself stays on disk, so a
        // crash before the upload ends does not lose it.
        m_inFlight.insert(name);
        popped.push_back({name, std::move(*envelope)});
    }
    return popped;
}

void TelemetryFileManager::SetAsideLocked(const std::string& name, const std::string& why)
{
    // Out of the spool's names, so it never stops the files after it; kept for a look, never sent.
    const auto moved = m_fileSystem->MoveAside(PathOf(name), WallClockMs());
    m_setAside.fetch_add(1);
    const std::string outcome = moved.Result.Ok() ? "set aside as " + moved.To.filename().string()
                                                  : "it could not be set aside: " + moved.Result.Message;
    m_flushLogger.Error("PopTelemetryFromDisk", Ruvadi::Core::Format("Spool file {0} {1}; {2}", name, why, outcome));
    // A moved file no longer matches the listing and is warned about directly; one that could not
    // be moved will turn up again at the next pop.
    if (moved.Result.Ok())
        SpoolLog().Warning("telemetry spool file {0} {1}; {2}", name, why, outcome);
    else
        ReportOnce(name, Ruvadi::Core::Format("telemetry spool file {0} {1}; {2}", name, why, outcome));
}

// Names are never taken out of the reported set, so a name gets one warning per process even if
// the reason changes.
void TelemetryFileManager::ReportOnce(const std::string& name, const std::string& text)
{
    // A file that stays where it is would be reported at every pop.
    if (m_reported.insert(name).second)
        SpoolLog().Warning("{0}", text);
}

void TelemetryFileManager::CompleteUpload(const std::string& fileName, SpoolVerdict verdict)
{
    std::lock_guard lock(m_fileNumLock);
    // The mark goes whatever the verdict. A file that was not delivered is thereby waiting again,
    // and a later pop can return it.
    m_inFlight.erase(fileName);
    if (verdict == SpoolVerdict::Delivered)
        DeleteFileFromDisk(fileName);
}

// Takes no lock, because CompleteUpload calls it with the lock held, and leaves any in-flight mark
// as it is.
void TelemetryFileManager::DeleteFileFromDisk(const std::string& fileName)
{
    std::string error;
    if (!m_fileSystem->Remove(PathOf(fileName), error))
        m_flushLogger.Error("DeleteFilesFromDisk", error);
}

void TelemetryFileManager::ClearAllDataFromDisk(std::string_view filePrefix)
{
    // In-flight files are deleted too, and their marks go with them.
    std::lock_guard lock(m_fileNumLock);
    for (const auto& name : FilesOfPrefix(filePrefix, "ClearDataFromDisk"))
    {
        std::string error;
        if (!m_fileSystem->Remove(PathOf(name), error))
        {
            m_flushLogger.Error("ClearDataFromDisk", error);
            // The first failure ends the clearing: the files after it stay on disk with their
            // marks unchanged.
            return;
        }
        m_inFlight.erase(name);
    }
}

} // namespace Corvane::Platform::Analytics::Telemetry
