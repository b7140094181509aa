#pragma once
// The maker's analytics gateway of the pre-login path, on the fake web side: the telemetry POST
// ("/gateway/client-telemetry-v2") and the settings GET (".../settings"). The POST must carry the content type
// "application/protobuf", a Content-Length equal to the body, the key header with the gateway's key, and a
// TelemetryRequestProto whose batch is a TelemetryBatchProto; the gateway keeps every record by RecordId (so
// repeats show) and answers a ClientTelemetryResponseProto, SUCCESS unless scripted. The GET answers the settings
// record it was given (by default upload on). Answers run on the server's threads; the rest from any thread.
//
//     web->Analytics().SetKey(key);
//     web->Script(FakeWebServer::kAnalyticsUploadPath, {FakeWebAnswer::WithStatus(2)});   // FAILURE
//     for (const auto& line : web->Analytics().TakeLines())   // "prelogin gateway: 2 records (...) -> SUCCESS"

#include "plugin/fakegame/web/FakeWebReply.h"
#include "protocol/telemetry/AnalyticsTelemetryV1Envelope.msg.h"
#include "protocol/telemetry/ClientTelemetrySettings.msg.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace httplib
{
struct Request;
}

namespace Ruvadi::Plugin::FakeGame
{

struct FakeWebAnswer;

class FakeAnalyticsGateway
{
public:
    using Settings = Corvane::Platform::Analytics::Telemetry::ClientTelemetryClientSettingsProto;
    using Record = Corvane::Platform::Analytics::Telemetry::V1::TelemetryEventRecordProto;
    static constexpr const char* kKeyHeader = "cvx-analytics-api-key";

    // The settings the GET answers when none were given: the client's defaults with upload on.
    [[nodiscard]] static Settings DefaultSettings();

    // The key the requests must carry; empty accepts any key, none included.
    void SetKey(std::string key);
    void SetSettings(Settings settings);

    [[nodiscard]] FakeWebReply AnswerUpload(const httplib::Request& request, const FakeWebAnswer& script);
    [[nodiscard]] FakeWebReply AnswerSettings(const httplib::Request& request, const FakeWebAnswer& script);

    // Every record received in a request that was answered 200, in arrival order (repeats included).
    [[nodiscard]] std::vector<Record> Records() const;
    // How many times each RecordId arrived.
    [[nodiscard]] std::map<std::string, int> RecordCounts() const;
    [[nodiscard]] std::int32_t Uploads() const;
    [[nodiscard]] std::int32_t SettingsRequests() const;
    // Requests refused for a missing or wrong key, a bad length or a body that is not the request.
    [[nodiscard]] std::int32_t Refused() const;
    // One line per batch answered, since the last call: "prelogin gateway: 2 records (Name) -> SUCCESS".
    [[nodiscard]] std::vector<std::string> TakeLines();

private:
    [[nodiscard]] bool KeyAccepted(const httplib::Request& request) const; // lock held

    mutable std::mutex m_lock;
    std::string m_key;
    Settings m_settings = DefaultSettings();
    std::vector<Record> m_records;
    std::map<std::string, int> m_recordCounts;
    std::int32_t m_uploads = 0;
    std::int32_t m_settingsRequests = 0;
    std::int32_t m_refused = 0;
    std::vector<std::string> m_lines;
};

} // namespace Ruvadi::Plugin::FakeGame
