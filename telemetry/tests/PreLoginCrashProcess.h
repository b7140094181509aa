#pragma once
// One process of the crash test: a pre-login queue of age-gate records on a folder, posting to a gateway, whose
// storage may kill the process at a chosen file operation of its first merge. Built by the test itself for the
// process that finds what the killed ones left, and by PreLoginCrashChild for the processes that are killed (a
// fresh executable, so no lock of the test's threads is inherited). Test-only.

#include "engine/ManualClock.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "telemetry/LogService.h"
#include "telemetry/ManualTimerSet.h"
#include "telemetry/PreLoginRpcManager.h"
#include "telemetry/PreLoginTelemetryRecorder.h"
#include "telemetry/PreLoginTelemetrySettingsDownloader.h"
#include "telemetry/PreLoginTelemetryStorage.h"
#include "telemetry/TelemetryRecorderUtilities.h"
#include "telemetry/TimeUtil.h"

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Analytics::Telemetry::Testing
{

using CrashTracking = PlatformPreAgeGateTrackingPlexoproto;

// The storage of a process that dies at a chosen file operation of an upload run that merges stored files.
class DyingStorage final : public IPreLoginTelemetryStorage
{
public:
    enum class DieAt
    {
        Never,
        MergedWrite, // the merged batch is about to be written (the files it merges are still there)
        FirstDelete, // the merged batch is written, none of the files it merged is deleted yet
    };
    DyingStorage(std::shared_ptr<PreLoginTelemetryStorage> inner, DieAt dieAt)
        : m_inner(std::move(inner)), m_dieAt(dieAt)
    {
    }

    std::optional<std::string> WriteToDisk(std::string_view bytes, std::string_view filePrefix) override
    {
        if (m_dieAt == DieAt::MergedWrite && m_armed)
            std::raise(SIGKILL);
        return m_inner->WriteToDisk(bytes, filePrefix);
    }
    bool Delete(std::string_view name) override
    {
        if (m_dieAt == DieAt::FirstDelete && m_armed)
            std::raise(SIGKILL);
        return m_inner->Delete(name);
    }
    std::vector<StoredTelemetryFile> ReadFromDisk(std::string_view filePrefix) override
    {
        auto files = m_inner->ReadFromDisk(filePrefix);
        m_armed = m_armed || !files.empty();
        return files;
    }

protected:
    void Discard(std::string_view name, std::string_view /*why*/) override { m_inner->Delete(name); }

private:
    std::shared_ptr<PreLoginTelemetryStorage> m_inner;
    DieAt m_dieAt;
    bool m_armed = false; // only a run that merges stored files dies
};

// Everything one process needs; the attempts run on the calling thread.
struct CrashProcess
{
    struct Where
    {
        std::filesystem::path Folder;
        std::string Endpoint;
        std::string CaFile;
        std::string Key;
    };

    CrashProcess(const Where& where, DyingStorage::DieAt dieAt)
    {
        PreLoginTransportOptions options;
        options.EndpointUrl = where.Endpoint;
        options.Key = where.Key;
        options.CaFile = where.CaFile;
        options.ConnectTimeoutMs = 5000;
        options.TotalTimeoutMs = 60000; // a stall lasts until the process is killed
        const auto inline_ = [](Corvane::Platform::Mirrin::Tasks::Action work)
        {
            work();
        };
        Transport = std::make_shared<PreLoginRpcManager>(options, inline_, Timers.Factory(), Log.get());
        Settings = std::make_shared<PreLoginTelemetrySettingsDownloader>(Time, Log.get(), Timers.Factory());
        Settings->Initialize(nullptr, {}, {}, true);
        auto storage = std::make_shared<DyingStorage>(
            std::make_shared<PreLoginTelemetryStorage>(where.Folder, Time, Log.get()), dieAt);
        PreLoginQueueServices services{Transport, storage, Settings, &Utilities, Log, inline_, Timers.Factory()};
        Queue = std::make_unique<PreLoginTelemetryRecorder<CrashTracking>>(
            services, PreLoginTelemetryQueue::ScopeId::GAME_CLIENT);
    }

    // Records age-gate steps tagged by their client time.
    void Record(std::initializer_list<std::int64_t> tags)
    {
        for (const auto tag : tags)
        {
            CrashTracking message;
            AgeGateStartup startup;
            startup.MethodName = "STARTUP";
            message.SetAgeGateStartup(startup);
            message.PreAgeGateMetadata.Mutable().ClientTimestampMs = tag;
            Queue->RecordEvent(std::optional<CrashTracking>(message));
        }
    }

    Ruvadi::Engine::ManualClock Clock;
    Utils::TimeUtil Time{Clock};
    std::shared_ptr<Logging::LogService> Log = std::make_shared<Logging::LogService>();
    TelemetryRecorderUtilities Utilities{Time, Log.get()};
    ManualTimerSet Timers;
    std::shared_ptr<PreLoginRpcManager> Transport;
    std::shared_ptr<PreLoginTelemetrySettingsDownloader> Settings;
    std::unique_ptr<PreLoginTelemetryRecorder<CrashTracking>> Queue;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Testing
