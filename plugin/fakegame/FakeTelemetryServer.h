#pragma once
// The maker's telemetry actions behind our plug-in stand-in: collecting a batch of records (5018), which it decodes
// and keeps, every batch in the order received, for tests and the app; and the telemetry settings (5026), answered
// with a scripted record. Installed through the stand-in's control export as the fake game server installs its
// answers. The stand-in calls the answers on the thread that sends the RPC (the telemetry's pool threads), while
// tests read from others, so everything is locked. A body that does not parse is refused with an action error.
//
//     FakeTelemetryServer telemetry(control);
//     telemetry.Install();
//     ... telemetry.Batches() ...

#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "protocol/telemetry/ClientTelemetrySettings.msg.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeLoginServer;

class FakeTelemetryServer
{
public:
    using Batch = Corvane::Platform::Analytics::Telemetry::ClientTelemetryBatchProto;
    using Settings = Corvane::Platform::Analytics::Telemetry::ClientTelemetryClientSettingsProto;

    static constexpr std::int32_t kCollectClientTelemetry = 5018;
    static constexpr std::int32_t kGetClientTelemetrySettings = 5026;
    // A short flush interval, so that a run sees its records arrive.
    static constexpr std::int64_t kDefaultFlushIntervalSec = 5;
    // The file in a data folder that remembers the record ids received by the runs on that folder.
    static constexpr const char* kRecordIdsFileName = "fake-telemetry.ids";

    explicit FakeTelemetryServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control);
    ~FakeTelemetryServer();
    FakeTelemetryServer(const FakeTelemetryServer&) = delete;
    FakeTelemetryServer& operator=(const FakeTelemetryServer&) = delete;

    // The client's built-in settings with upload on and a short flush interval.
    [[nodiscard]] static Settings DefaultSettings();

    void Install();
    // The record that the next settings requests are answered with.
    void SetSettings(Settings settings);
    // From now on a settings record without an external user-acquisition id carries the session account's own
    // (ExternalUaIdOf), as the real service gives every account one.
    void UseAccounts(FakeLoginServer& login);
    [[nodiscard]] static std::string ExternalUaIdOf(std::string_view account);
    // From now on every settings record gives the external user-acquisition id as "OPT_OUT" (a player who opted
    // out of tracking).
    void ScriptOptOut();

    [[nodiscard]] std::vector<Batch> Batches() const;
    // The records of every batch received, in order.
    [[nodiscard]] std::vector<Corvane::Platform::Analytics::Telemetry::ClientTelemetryRecordProto> Records() const;
    [[nodiscard]] std::int32_t SettingsRequests() const;
    // Calls refused because their body did not parse as the action's request.
    [[nodiscard]] std::int32_t RefusedCalls() const;
    // Forgets the batches received and the counts (the settings stay).
    void Clear();

    // Remembers the id of every record received in the file (one id per line, once per receipt), after the ids
    // earlier runs left there, so that deliveries can be counted over the runs on one data folder. A damaged file
    // is set aside and one that cannot be read is left alone; either way the count starts afresh, with a warning.
    void KeepRecordIds(std::filesystem::path file);
    // "telemetry fake: N records received, M more than once": N distinct record ids over the kept file (or this
    // server's batches without one), M of them received more than once.
    [[nodiscard]] std::string DeliveryLine() const;

private:
    static std::int32_t Answer(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                               Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);
    [[nodiscard]] std::int32_t Answer(std::int32_t method, std::string_view body, std::string& reply);

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    FakeLoginServer* m_login = nullptr; // whose account's external id the settings carry; null: none added
    bool m_installed = false;
    mutable std::mutex m_lock;
    Settings m_settings = DefaultSettings();
    std::vector<Batch> m_batches;
    std::filesystem::path m_recordIdsFile; // empty: no file is kept
    std::string m_recordIds;               // the kept file's content
    std::int32_t m_settingsRequests = 0;
    bool m_optedOut = false;
    std::int32_t m_refused = 0;
};

} // namespace Ruvadi::Plugin::FakeGame
