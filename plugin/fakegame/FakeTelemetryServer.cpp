/*
 * Takes in the client's telemetry batches and answers its requests for telemetry settings, both
 * through one static callback. Each body is first checked against the shape of its message; a bad
 * one fails the call and is counted as refused. An accepted batch is kept in memory, and its
 * record ids also go to a file once KeepRecordIds has named one. DeliveryLine() counts repeats
 * from those ids, or from the batches when there is no file, so records sent again in a later run
 * can show up. m_lock guards the settings, batches, ids and counters.
 */
#include "plugin/fakegame/FakeTelemetryServer.h"

#include "core/LogGroup.h"
#include "engine/FileStore.h"
#include "engine/SystemClock.h"
#include "platform/mirrin/RpcStatus.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "plugin/fakegame/RpcBoundary.h"
#include "plugin/fakegame/WireShape.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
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

// Applies to reading as well as writing: with a lower limit, a file holding longer ids from an
// earlier run would be judged damaged and set aside.
constexpr std::size_t kMaxRecordIdBytes = 128;

// A record id as the kept file holds it: printable, without spaces, one line.
bool IsKeptRecordId(std::string_view id)
{
    // Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they are
    // above 0x7f). "a-1" passes; "a 1" and "a\n1" do not.
    return !id.empty() && id.size() <= kMaxRecordIdBytes &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// Why the kept ids are not a list of ids, one per line, each line ended; empty when they are.
std::string DamageOf(std::string_view ids)
{
    // Answer() writes the file only when it has added an id, so an empty file does not count as a
    // valid list.
    if (ids.empty())
        return "it holds no ids";
    // The loop below relies on this: with a newline at the very end, its find() cannot come back
    // without a match.
    if (ids.back() != '\n')
        return "its last line is cut";
    for (std::size_t start = 0; start < ids.size();)
    {
        // For "ab\n\ncd\n" the first line spans bytes 0 to 2 and passes. The next starts and ends
        // at 3, so it is empty and is reported as the line at byte 3.
        const std::size_t end = ids.find('\n', start);
        if (!IsKeptRecordId(ids.substr(start, end - start)))
            return "line at byte " + std::to_string(start) + " is not a record id";
        start = end + 1;
    }
    return {};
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

// The control keeps this as the user pointer, so the object must stay where it is until its
// destructor clears both handlers.
void FakeTelemetryServer::Install()
{
    m_control.SetRpcHandler(kCollectClientTelemetry, &FakeTelemetryServer::Answer, this);
    m_control.SetRpcHandler(kGetClientTelemetrySettings, &FakeTelemetryServer::Answer, this);
    m_installed = true;
}

// Takes effect with the next settings request. Incoming batches are not measured against these
// values, so they are accepted even with uploads disabled.
void FakeTelemetryServer::SetSettings(Settings settings)
{
    std::lock_guard lock(m_lock);
    m_settings = std::move(settings);
}

// Only the address is kept, so the login server must outlive the calls answered here.
void FakeTelemetryServer::UseAccounts(FakeLoginServer& login)
{
    std::lock_guard lock(m_lock);
    m_login = &login;
}

// Clear() does not undo this.
void FakeTelemetryServer::ScriptOptOut()
{
    std::lock_guard lock(m_lock);
    m_optedOut = true;
}

// "acc1" gives "ua-acc1". No account gives an empty id rather than a bare "ua-".
std::string FakeTelemetryServer::ExternalUaIdOf(std::string_view account)
{
    return account.empty() ? std::string() : "ua-" + std::string(account);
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

// Leaves the settings, the opt-out, the login server and the kept record ids as they are. With a
// file in use, DeliveryLine() therefore still counts records received before the call.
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
    // An empty path means that ids are not kept, which is why the failure branches below clear it.
    // A missing file leaves the path set, and the first id kept creates it.
    m_recordIdsFile = std::move(file);
    m_recordIds.clear();
    auto read = Engine::FileStore::Read(m_recordIdsFile);
    if (read.Result.Status == Engine::FileStatus::Missing)
        return;
    if (!read.Result.Ok())
    {
        // Kept as it is: a file that cannot be read is never written over.
        Log().Warning("the record ids of earlier runs cannot be read ({0}); counted afresh and not kept this run",
                      read.Result.Message);
        m_recordIdsFile.clear();
        return;
    }
    if (const auto damage = DamageOf(read.Bytes); !damage.empty())
    {
        const auto moved = Engine::FileStore::MoveAside(m_recordIdsFile, Engine::SystemClock().UnixMillis());
        Log().Warning("the record ids of earlier runs in {0} are damaged ({1}); {2}, counted afresh",
                      m_recordIdsFile.string(), damage,
                      moved.Result.Ok() ? "set aside as " + moved.To.filename().string()
                                        : "not kept this run: " + moved.Result.Message);
        // Once the damaged file has been moved, the path stays set and a new file is begun there.
        // If the move failed, the path is cleared so that the next batch does not write over the
        // damaged file.
        if (!moved.Result.Ok())
            m_recordIdsFile.clear();
        return;
    }
    m_recordIds = std::move(read.Bytes);
}

// Kept ids "a", "b", "a" give counts of 2 and 1, hence "2 records received, 1 more than once": the
// first number is distinct ids, not deliveries. With a file, ids that fail IsKeptRecordId are
// missing from the count; without one, every record's id counts.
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
    FakeLoginServer* login = nullptr;
    {
        std::lock_guard lock(m_lock);
        login = m_login;
    }
    // Read before the lock below: the login server has a lock of its own.
    const std::string account = login != nullptr ? login->SessionAccount() : std::string();
    std::lock_guard lock(m_lock);
    if (method == kGetClientTelemetrySettings)
    {
        // Checked before counting, so SettingsRequests() holds only the requests that were
        // answered.
        if (!MatchesShape(ClientTelemetrySettingsRequestProto::kMessageInfo, body))
        {
            ++m_refused;
            return kRpcActionError;
        }
        ++m_settingsRequests;
        if (m_optedOut)
        {
            // Changed on a copy, so m_settings keeps its own id. The opt-out comes first and hides
            // even an id given through SetSettings.
            Settings optedOut = m_settings;
            optedOut.PlayerExternalUaId = "OPT_OUT";
            reply = optedOut.ToByteArray();
            return kRpcSuccess;
        }
        // An id given through SetSettings wins over the one made from the account. With neither,
        // the settings go out with the id empty.
        if (m_settings.PlayerExternalUaId.empty() && !account.empty())
        {
            Settings withId = m_settings;
            withId.PlayerExternalUaId = ExternalUaIdOf(account);
            reply = withId.ToByteArray();
            return kRpcSuccess;
        }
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
        // An id that is not one (from a faulty or hostile client) is not kept: it would break the file's lines.
        const auto kept = m_recordIds.size();
        // Repeated ids are appended again on purpose: the duplicates are what DeliveryLine()
        // counts.
        for (const auto& record : batch->Events)
            if (IsKeptRecordId(record.RecordId))
                m_recordIds += record.RecordId + "\n";
        // Skips the write when the batch brought no usable id. The whole list is written each
        // time, so after a failed write the ids remain in memory and go out with the next one; the
        // batch is accepted either way.
        if (m_recordIds.size() != kept)
            if (const auto written = Engine::FileStore::Write(m_recordIdsFile, m_recordIds); !written.Ok())
                Log().Warning("the record ids cannot be kept: {0}", written.Message);
    }
    // Comes last because the move empties batch, whose events the loop above still reads.
    m_batches.push_back(std::move(*batch));
    return kRpcSuccess;
}

} // namespace Ruvadi::Plugin::FakeGame
