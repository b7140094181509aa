#include "plugin/fakegame/web/FakeAnalyticsGateway.h"

#include "engine/loopback/LoopbackServer.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/telemetry/AnalyticsTelemetryBaseEnvelope.msg.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"

#include <set>
#include <string_view>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Analytics::Telemetry::ClientTelemetryResponseProto;
using Corvane::Platform::Analytics::Telemetry::TelemetryRequestProto;
using Corvane::Platform::Analytics::Telemetry::V1::TelemetryBatchProto;
using ResponseStatus = ClientTelemetryResponseProto::Types::Status;
} // namespace

FakeAnalyticsGateway::Settings FakeAnalyticsGateway::DefaultSettings()
{
    Settings settings;
    settings.IsUploadEnabled = true;
    settings.SamplingProbability = 1.0;
    settings.MaxUploadSizeInBytes = 200000;
    settings.UpdateIntervalInSec = 500;
    settings.SettingsUpdateIntervalInSec = 300;
    settings.MaxEnvelopeQueueSize = 3;
    return settings;
}

void FakeAnalyticsGateway::SetKey(std::string key)
{
    std::lock_guard lock(m_lock);
    m_key = std::move(key);
}

void FakeAnalyticsGateway::SetSettings(Settings settings)
{
    std::lock_guard lock(m_lock);
    m_settings = std::move(settings);
}

bool FakeAnalyticsGateway::KeyAccepted(const httplib::Request& request) const
{
    return m_key.empty() || (request.has_header(kKeyHeader) && request.get_header_value(kKeyHeader) == m_key);
}

FakeWebReply FakeAnalyticsGateway::AnswerUpload(const httplib::Request& request, const FakeWebAnswer& script)
{
    std::lock_guard lock(m_lock);
    if (!KeyAccepted(request))
    {
        ++m_refused;
        return FakeWebReply{401, "the analytics key is missing or wrong"};
    }
    if (!request.has_header("Content-Length") ||
        request.get_header_value("Content-Length") != std::to_string(request.body.size()))
    {
        ++m_refused;
        return FakeWebReply{411, "the Content-Length must give the body's size"};
    }
    const auto parsed = TelemetryRequestProto::ParseFrom(std::string_view(request.body));
    if (!parsed || parsed->ApiVersion != "1" || parsed->MessageVersion != "1")
    {
        ++m_refused;
        return FakeWebReply{400, "the body is not a TelemetryRequestProto of version 1"};
    }
    const auto batch = TelemetryBatchProto::ParseFrom(std::string_view(parsed->TelemetryBatch));
    if (!batch)
    {
        ++m_refused;
        return FakeWebReply{400, "the request's batch is not a TelemetryBatchProto"};
    }
    ++m_uploads;
    std::set<std::string> names;
    for (const auto& event : batch->Events)
    {
        m_records.push_back(event);
        ++m_recordCounts[event.Common.Get().RecordId];
        names.insert(event.EventName);
    }
    std::string kinds;
    for (const auto& name : names)
        kinds += (kinds.empty() ? "" : ", ") + name;
    ClientTelemetryResponseProto answer;
    answer.Status = static_cast<ResponseStatus>(script.Status);
    answer.RowsWritten = static_cast<std::int32_t>(batch->Events.size());
    const std::string verdict =
        script.EmptyValue ? std::string("empty answer") : Protocol::EnumNameOrNumber(answer.Status);
    m_lines.push_back("prelogin gateway: " + std::to_string(batch->Events.size()) + " records (" + kinds + ") -> " +
                      verdict);
    return FakeWebReply{200, script.EmptyValue ? std::string() : answer.ToByteArray()};
}

FakeWebReply FakeAnalyticsGateway::AnswerSettings(const httplib::Request& request, const FakeWebAnswer& script)
{
    std::lock_guard lock(m_lock);
    if (!KeyAccepted(request))
    {
        ++m_refused;
        return FakeWebReply{401, "the analytics key is missing or wrong"};
    }
    ++m_settingsRequests;
    return FakeWebReply{200, script.EmptyValue ? std::string() : m_settings.ToByteArray()};
}

std::vector<FakeAnalyticsGateway::Record> FakeAnalyticsGateway::Records() const
{
    std::lock_guard lock(m_lock);
    return m_records;
}

std::map<std::string, int> FakeAnalyticsGateway::RecordCounts() const
{
    std::lock_guard lock(m_lock);
    return m_recordCounts;
}

std::int32_t FakeAnalyticsGateway::Uploads() const
{
    std::lock_guard lock(m_lock);
    return m_uploads;
}

std::int32_t FakeAnalyticsGateway::SettingsRequests() const
{
    std::lock_guard lock(m_lock);
    return m_settingsRequests;
}

std::int32_t FakeAnalyticsGateway::Refused() const
{
    std::lock_guard lock(m_lock);
    return m_refused;
}

std::vector<std::string> FakeAnalyticsGateway::TakeLines()
{
    std::lock_guard lock(m_lock);
    std::vector<std::string> lines;
    lines.swap(m_lines);
    return lines;
}

} // namespace Ruvadi::Plugin::FakeGame
