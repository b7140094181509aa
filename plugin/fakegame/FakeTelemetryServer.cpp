#include "plugin/fakegame/FakeTelemetryServer.h"

#include "core/LogGroup.h"
#include "engine/FileStore.h"
#include "platform/mirrin/RpcStatus.h"
#include "plugin/fakegame/RpcBoundary.h"
#include "plugin/fakegame/WireShape.h"

#include <map>
#include <sstream>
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

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fakegame.telemetry", Core::LogLevel::Warning);
    return s_log;
}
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

void FakeTelemetryServer::KeepRecordIds(std::filesystem::path file)
{
    std::lock_guard lock(m_lock);
    m_recordIdsFile = std::move(file);
    m_recordIds.clear();
    auto read = Engine::FileStore::Read(m_recordIdsFile);
    if (read.Result.Ok())
        m_recordIds = std::move(read.Bytes);
    else if (read.Result.Status != Engine::FileStatus::Missing)
        Log().Warning("the record ids of earlier runs cannot be read ({0}); counted afresh", read.Result.Message);
}

std::string FakeTelemetryServer::DeliveryLine() const
{
    std::lock_guard lock(m_lock);
    std::map<std::string, int> counts;
    if (!m_recordIdsFile.empty())
    {
        std::istringstream lines(m_recordIds);
        for (std::string id; std::getline(lines, id);)
        {
            if (!id.empty())
                ++counts[id];
        }
    }
    else
    {
        for (const auto& batch : m_batches)
        {
            for (const auto& record : batch.Events)
                ++counts[record.RecordId];
        }
    }
    std::size_t repeated = 0;
    for (const auto& [id, count] : counts)
        repeated += count > 1 ? 1 : 0;
    return "telemetry fake: " + std::to_string(counts.size()) + " records received, " + std::to_string(repeated) +
           " more than once";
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
    if (!m_recordIdsFile.empty())
    {
        for (const auto& record : batch->Events)
            m_recordIds += record.RecordId + "\n";
        if (const auto written = Engine::FileStore::Write(m_recordIdsFile, m_recordIds); !written.Ok())
            Log().Warning("the record ids cannot be kept: {0}", written.Message);
    }
    m_batches.push_back(std::move(*batch));
    return kRpcSuccess;
}

} // namespace Ruvadi::FakeGame
