#include "plugin/fakegame/FakeTelemetryServer.h"

#include "platform/mirrin/RpcStatus.h"
#include "plugin/fakegame/RpcBoundary.h"
#include "plugin/fakegame/WireShape.h"

#include <utility>

namespace Ruvadi::FakeGame
{
namespace
{
namespace Native = Corvane::Platform::Mirrin::Native;
using Corvane::Platform::Analytics::Telemetry::ClientTelemetrySettingsRequestProto;
using Corvane::Platform::Mirrin::Rpc::RpcStatus;

constexpr auto kRpcSuccess = static_cast<std::int32_t>(RpcStatus::Success);
constexpr auto kRpcActionError = static_cast<std::int32_t>(RpcStatus::ActionError);
} // namespace

FakeTelemetryServer::FakeTelemetryServer(const Native::KestroFakeControl& control) : m_control(control) {}

FakeTelemetryServer::~FakeTelemetryServer()
{
    // The stand-in must not call into a server that is gone.
    if (m_installed)
    {
        m_control.SetRpcHandler(kCollectClientTelemetry, nullptr, nullptr);
        m_control.SetRpcHandler(kGetClientTelemetrySettings, nullptr, nullptr);
    }
}

FakeTelemetryServer::Settings FakeTelemetryServer::DefaultSettings()
{
    // The client's built-in defaults, which the server's record would otherwise replace field by field.
    Settings settings;
    settings.IsUploadEnabled = true;
    settings.SamplingProbability = 1.0;
    settings.MaxUploadSizeInBytes = 200000;
    settings.UpdateIntervalInSec = kDefaultFlushIntervalSec;
    settings.SettingsUpdateIntervalInSec = 30;
    settings.MaxEnvelopeQueueSize = 3;
    return settings;
}

void FakeTelemetryServer::Install()
{
    m_control.SetRpcHandler(kCollectClientTelemetry, &FakeTelemetryServer::Answer, this);
    m_control.SetRpcHandler(kGetClientTelemetrySettings, &FakeTelemetryServer::Answer, this);
    m_installed = true;
}

void FakeTelemetryServer::SetSettings(Settings settings)
{
    std::lock_guard lock(m_lock);
    m_settings = std::move(settings);
}

std::vector<FakeTelemetryServer::Batch> FakeTelemetryServer::Batches() const
{
    std::lock_guard lock(m_lock);
    return m_batches;
}

std::vector<Corvane::Platform::Analytics::Telemetry::ClientTelemetryRecordProto> FakeTelemetryServer::Records() const
{
    std::lock_guard lock(m_lock);
    std::vector<Corvane::Platform::Analytics::Telemetry::ClientTelemetryRecordProto> records;
    for (const auto& batch : m_batches)
        records.insert(records.end(), batch.Events.begin(), batch.Events.end());
    return records;
}

std::int32_t FakeTelemetryServer::SettingsRequests() const
{
    std::lock_guard lock(m_lock);
    return m_settingsRequests;
}

std::int32_t FakeTelemetryServer::RefusedCalls() const
{
    std::lock_guard lock(m_lock);
    return m_refused;
}

void FakeTelemetryServer::Clear()
{
    std::lock_guard lock(m_lock);
    m_batches.clear();
    m_settingsRequests = 0;
    m_refused = 0;
}

std::int32_t FakeTelemetryServer::Answer(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                                         Native::KestroFakeWriteFn write, void* writeContext)
{
    return AnswerAtBoundary(body, size, write, writeContext,
                            [&](std::string_view request, std::string& reply)
                            { return static_cast<FakeTelemetryServer*>(user)->Answer(method, request, reply); });
}

std::int32_t FakeTelemetryServer::Answer(std::int32_t method, std::string_view body, std::string& reply)
{
    std::lock_guard lock(m_lock);
    if (method == kGetClientTelemetrySettings)
    {
        if (!MatchesShape(ClientTelemetrySettingsRequestProto::kMessageInfo, body))
        {
            ++m_refused;
            return kRpcActionError;
        }
        ++m_settingsRequests;
        reply = m_settings.ToByteArray();
        return kRpcSuccess;
    }
    if (!MatchesShape(Batch::kMessageInfo, body))
    {
        ++m_refused;
        return kRpcActionError;
    }
    auto batch = Batch::ParseFrom(body);
    if (!batch)
    {
        ++m_refused;
        return kRpcActionError;
    }
    m_batches.push_back(std::move(*batch));
    return kRpcSuccess;
}

} // namespace Ruvadi::FakeGame
