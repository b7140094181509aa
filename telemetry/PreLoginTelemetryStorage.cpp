#include "telemetry/PreLoginTelemetryStorage.h"

#include "core/LogGroup.h"
#include "engine/FileStore.h"
#include "telemetry/TimeUtil.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <system_error>
#include <tuple>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{
// A name the folder's listing may show; anything with a path separator or a parent step is not one of ours.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// How many names one save tries before it gives up: taken names mean another writer of the same instant.
constexpr int kMaxNameAttempts = 1000;

// The time and sequence of "{prefix}-{ms}-{seq}.dat", for the oldest-first order; names that do not carry them sort
// first, by name.
std::tuple<std::int64_t, std::int64_t> NameOrder(std::string_view name, std::size_t prefixLength)
{
    std::string_view rest = name.substr(prefixLength);
    rest.remove_suffix(PreLoginTelemetryStorage::kFileSuffix.size());
    std::int64_t ms = -1;
    std::int64_t seq = -1;
    if (rest.size() < 2 || rest.front() != '-')
        return {ms, seq};
    rest.remove_prefix(1);
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos)
        return {ms, seq};
    std::from_chars(rest.data(), rest.data() + dash, ms);
    std::from_chars(rest.data() + dash + 1, rest.data() + rest.size(), seq);
    return {ms, seq};
}

// The game's log, which a run prints at Warning: the library's own log is switched off there.
const Ruvadi::Core::LogGroup& StorageLog()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("telemetry.prelogin_storage", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}
} // namespace

PreLoginTelemetryStorage::PreLoginTelemetryStorage(std::filesystem::path directoryPath, const Utils::TimeUtil& time,
                                                   const Logging::LogService* logService)
    : m_directoryPath(std::move(directoryPath)), m_time(time), m_basicLogger(Logging::LogOptions::Basic, logService)
{
    const auto created = Ruvadi::Engine::FileStore::CreatePrivateFolder(m_directoryPath);
    if (!created.Ok())
        m_basicLogger.Warn("Failed to create the telemetry folder: {0}", created.Message);
    std::error_code error;
    m_fullPath = std::filesystem::absolute(m_directoryPath, error);
    if (error)
        m_fullPath = m_directoryPath;
    // Temporary files of writes that a crash cut short: never a batch (the rename to a ".dat" name did not happen).
    if (const auto swept = Ruvadi::Engine::FileStore::SweepTemporaries(m_directoryPath); !swept.Result.Ok())
        m_basicLogger.Warn("Failed to sweep the telemetry folder: {0}", swept.Result.Message);
}

std::optional<std::string> PreLoginTelemetryStorage::WriteToDisk(std::string_view bytes, std::string_view filePrefix)
{
    std::lock_guard lock(m_locker);
    if (!IsPlainName(filePrefix))
    {
        m_basicLogger.Warn("Failed to save telemetry file: the prefix is not a file name");
        return std::nullopt;
    }
    // Written and synced under a temporary name (not "*.dat", so no pop reads it half-written), then renamed to a
    // final name that does not exist yet: a batch never replaces another.
    const std::int64_t now = m_time.UtcNowMs();
    const auto written = Ruvadi::Engine::FileStore::WriteNew(
        m_directoryPath, bytes,
        [&]
        {
            ++m_sequenceNum;
            return std::string(filePrefix) + "-" + std::to_string(now) + "-" + std::to_string(m_sequenceNum) +
                   std::string(kFileSuffix);
        },
        kMaxNameAttempts);
    if (!written.Result.Ok())
    {
        m_basicLogger.Warn("Failed to save telemetry file: {0}", written.Result.Message);
        return std::nullopt;
    }
    return written.Path.filename().string();
}

bool PreLoginTelemetryStorage::Delete(std::string_view name)
{
    std::lock_guard lock(m_locker);
    return DeleteLocked(name);
}

bool PreLoginTelemetryStorage::DeleteLocked(std::string_view name)
{
    if (!IsPlainName(name))
        return false;
    const auto path = m_directoryPath / std::string(name);
    std::error_code error;
    const bool removed = std::filesystem::remove(path, error);
    if (error)
    {
        m_basicLogger.Warn("Failed to delete file: {0} {1}", path.string(), error.message());
        return false;
    }
    return removed;
}

void PreLoginTelemetryStorage::Discard(std::string_view name, std::string_view why)
{
    std::lock_guard lock(m_locker);
    m_basicLogger.Warn("Failed to load saved telemetry: {0} {1}", name, why);
    SetAsideLocked(name, why);
}

void PreLoginTelemetryStorage::SetAsideLocked(std::string_view name, std::string_view why)
{
    // Out of the queue's names, so it never blocks a later pop, and kept for a look rather than deleted. The wall
    // clock names the copy: the run's clock may repeat an instant from run to run.
    if (!IsPlainName(name))
        return;
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const auto moved = Ruvadi::Engine::FileStore::MoveAside(m_directoryPath / std::string(name), now);
    if (moved.Result.Ok())
    {
        StorageLog().Warning("pre-login telemetry file {0} cannot be used ({1}); set aside as {2}", name, why,
                             moved.To.filename().string());
        return;
    }
    const bool deleted = DeleteLocked(name);
    StorageLog().Warning("pre-login telemetry file {0} cannot be used ({1}); it could not be set aside ({2}){3}", name,
                         why, moved.Result.Message, deleted ? " and is deleted" : "");
}

std::vector<StoredTelemetryFile> PreLoginTelemetryStorage::ReadFromDisk(std::string_view filePrefix)
{
    std::lock_guard lock(m_locker);
    std::vector<StoredTelemetryFile> files;
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(m_directoryPath, error), end; !error && it != end; it.increment(error))
    {
        std::string name = it->path().filename().string();
        // The prefix and then "-": a prefix that is the beginning of another queue's never takes that queue's files.
        if (name.size() > filePrefix.size() + kFileSuffix.size() && name.starts_with(filePrefix) &&
            name[filePrefix.size()] == '-' && name.ends_with(kFileSuffix))
            names.push_back(std::move(name));
    }
    if (error)
        m_basicLogger.Warn("Failed to load saved telemetries: {0}", error.message());
    std::sort(
        names.begin(), names.end(),
        [&](const std::string& a, const std::string& b)
        { return std::tuple(NameOrder(a, filePrefix.size()), a) < std::tuple(NameOrder(b, filePrefix.size()), b); });
    for (auto& name : names)
    {
        auto read = Ruvadi::Engine::FileStore::Read(m_directoryPath / name, kMaxFileBytes);
        if (!read.Result.Ok())
        {
            // A file we cannot read now (a folder or link in its place, too large, no permission) is set aside:
            // left in place it would block every later pop of this prefix.
            m_basicLogger.Warn("Failed to load saved telemetry: {0} {1}", name, read.Result.Message);
            SetAsideLocked(name, read.Result.Message);
            continue;
        }
        files.push_back(StoredTelemetryFile{std::move(name), std::move(read.Bytes)});
    }
    return files;
}

} // namespace Corvane::Platform::Analytics::Telemetry
