// Feeds arbitrary bytes to the pre-login path's two readers of outside bytes: as a stored batch file (it is loaded
// when it is a batch and discarded, deleted, when it is not) and as a gateway answer body (the upload's check fails
// the attempt exactly when the body is no ClientTelemetryResponseProto; the settings answer changes the record only
// when it parses). Never a crash; a broken rule aborts.

#include "engine/ManualClock.h"
#include "fuzz/FuzzSupport.h"
#include "protocol/telemetry/AnalyticsTelemetryV1Envelope.msg.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "telemetry/IPreLoginRpcManager.h"
#include "telemetry/LogService.h"
#include "telemetry/ManualTimerSet.h"
#include "telemetry/PreLoginTelemetrySettingsDownloader.h"
#include "telemetry/PreLoginTelemetryStorage.h"
#include "telemetry/TimeUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace
{

namespace Telemetry = Corvane::Platform::Analytics::Telemetry;
constexpr const char* kPrefix = "GAME_CLIENT PlatformPreLoginTrackingPlexoproto";

std::filesystem::path Folder()
{
    return Ruvadi::Fuzz::ScratchFolder("ruvadi_prelogin_fuzz");
}

void RemoveFolder()
{
    Ruvadi::Fuzz::RemoveScratchFolder(Folder());
}

using Ruvadi::Fuzz::Require;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Ruvadi::Engine::ManualClock clock;
    Telemetry::Utils::TimeUtil time(clock);
    Telemetry::Logging::LogService log;

    // As a stored batch.
    {
        Telemetry::PreLoginTelemetryStorage storage(Folder(), time, &log);
        const auto file = Folder() / (std::string(kPrefix) + "-1-1.dat");
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const bool isBatch = static_cast<bool>(Telemetry::V1::TelemetryBatchProto::ParseFrom(bytes));
        const auto loaded = storage.LoadTelemetryFromDisk<Telemetry::V1::TelemetryBatchProto>(kPrefix);
        Require(loaded.size() == (isBatch ? 1U : 0U));
        Require(std::filesystem::exists(file) == isBatch);
        if (isBatch)
            Require(storage.Delete(loaded[0].first));
    }

    // As an answer body of the upload and of the settings download.
    {
        const auto check = Telemetry::IPreLoginRpcManager::AnswerCheck<Telemetry::ClientTelemetryResponseProto>();
        const bool isAnswer = static_cast<bool>(Telemetry::ClientTelemetryResponseProto::ParseFrom(bytes));
        Require(check(bytes).has_value() != isAnswer);

        Telemetry::ManualTimerSet timers;
        Telemetry::PreLoginTelemetrySettingsDownloader settings(time, &log, timers.Factory());
        settings.Initialize(nullptr, {}, {}, false);
        const auto before = settings.GetSettingsCopy();
        settings.ApplyDownloaded(Ruvadi::Core::Result<std::string>::Ok(std::string(bytes)));
        const auto parsed = Telemetry::ClientTelemetryClientSettingsProto::ParseFrom(bytes);
        if (!parsed)
            Require(settings.GetSettingsCopy() == before);
        else
            Require(settings.GetSettingsCopy().SettingsUpdateIntervalInSec >=
                    Telemetry::PreLoginTelemetrySettingsDownloader::MIN_UPDATE_INTERVAL_IN_SEC);
    }
    return 0;
}
