#include "telemetry/TelemetryRecorderUtilities.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "engine/FileStore.h"
#include "telemetry/RandomId.h"
#include "telemetry/TimeUtil.h"

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

namespace
{
// The id and its line break; anything longer is not one of ours and is not read.
constexpr std::size_t kMaxIdFileBytes = 64;

// The game's log, which a run prints at Warning: the library's own log has no handler there.
const Ruvadi::Core::LogGroup& IdLog()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("telemetry.prelogin_id", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

// Both telemetry systems of a run read the same file: one that stays unreadable is reported once per process.
void WarnOnce(const std::filesystem::path& path, const std::string& text)
{
    static std::mutex s_lock;
    static std::set<std::string> s_reported;
    {
        const std::lock_guard lock(s_lock);
        if (!s_reported.insert(path.string()).second)
            return;
    }
    IdLog().Warning("{0}", text);
}
// The ids this process made for a folder whose "Guid.txt" could not hold them (unreadable, not set aside, or not
// written): the pre-login and the post-login telemetry each keep their own utilities, and both must stand for the
// player with the same id, so the login event carries the id the pre-login records carried.
class UnfiledIds
{
public:
    void Remember(const std::string& folder, const std::string& id)
    {
        const std::lock_guard lock(m_lock);
        m_ids[folder] = id;
    }
    void Forget(const std::string& folder)
    {
        const std::lock_guard lock(m_lock);
        m_ids.erase(folder);
    }
    [[nodiscard]] std::string Find(const std::string& folder) const
    {
        const std::lock_guard lock(m_lock);
        const auto found = m_ids.find(folder);
        return found != m_ids.end() ? found->second : std::string();
    }

private:
    mutable std::mutex m_lock;
    std::map<std::string, std::string> m_ids;
};

UnfiledIds& ProcessUnfiledIds()
{
    static UnfiledIds s_ids;
    return s_ids;
}
} // namespace

TelemetryRecorderUtilities::TelemetryRecorderUtilities(const Utils::TimeUtil& time,
                                                       const Logging::LogService* logService)
    : m_time(time), m_log(Logging::LogOptions::Basic, logService)
{
}

Telemetry::PlatformInformation TelemetryRecorderUtilities::PlatformInformation() const
{
    std::lock_guard lock(m_lock);
    return m_platformInformation;
}
void TelemetryRecorderUtilities::SetPlatformInformation(Telemetry::PlatformInformation information)
{
    std::lock_guard lock(m_lock);
    m_platformInformation = std::move(information);
}
std::string TelemetryRecorderUtilities::NetworkConnectivityType() const
{
    std::lock_guard lock(m_lock);
    return m_networkConnectivityType;
}
void TelemetryRecorderUtilities::SetNetworkConnectivityType(std::string type)
{
    std::lock_guard lock(m_lock);
    m_networkConnectivityType = std::move(type);
}
std::string TelemetryRecorderUtilities::GameContext() const
{
    std::lock_guard lock(m_lock);
    return m_gameContext;
}
void TelemetryRecorderUtilities::SetGameContext(std::string context)
{
    std::lock_guard lock(m_lock);
    m_gameContext = std::move(context);
}
bool TelemetryRecorderUtilities::IsMinor() const
{
    std::lock_guard lock(m_lock);
    return m_isMinor;
}
void TelemetryRecorderUtilities::SetIsMinor(bool isMinor)
{
    std::lock_guard lock(m_lock);
    m_isMinor = isMinor;
}
std::string TelemetryRecorderUtilities::UserId() const
{
    std::lock_guard lock(m_lock);
    return m_userId;
}

void TelemetryRecorderUtilities::FillFilters(ClientTelemetryCommonFilterProto& filters) const
{
    std::lock_guard lock(m_lock);
    const auto& platform = m_platformInformation;
    filters.OperatingSystemName = platform.OperatingSystemName;
    filters.ApplicationIdentifier = platform.ApplicationIdentifier;
    filters.DeviceModel = platform.DeviceModel;
    filters.LocaleCountryCode = platform.LocaleCountryCode;
    filters.LocaleLanguageCode = platform.LocaleLanguageCode;
    filters.QualityLevel = platform.QualityLevel;
    filters.NetworkConnectivityType = m_networkConnectivityType;
    filters.GameContext = m_gameContext;
    filters.LanguageCode = platform.LocaleLanguageCode;
    filters.Timezone = platform.Timezone;
    filters.GraphicsDeviceVendor = platform.GraphicsDeviceVendor;
    filters.GraphicsDeviceName = platform.GraphicsDeviceName;
    filters.GraphicsDeviceType = platform.GraphicsDeviceType;
    filters.GraphicsShaderLevel = platform.GraphicsShaderLevel;
}

ClientTelemetryRecordProto TelemetryRecorderUtilities::CreateTelemetryRecordProto(std::string eventValueWrapper,
                                                                                  double samplingProbability) const
{
    ClientTelemetryRecordProto record;
    record.RecordId = Utils::RandomId::NewUlid(m_time.UtcNowMs());
    record.ClientTimestampMs = m_time.NowMs();
    record.EncodedMessage = std::move(eventValueWrapper);
    auto& filters = record.CommonFilters.Mutable();
    filters.SamplingProbability = samplingProbability;
    FillFilters(filters);
    return record;
}

ClientTelemetryCommonFilterProto TelemetryRecorderUtilities::CreateCommonFiltersProto() const
{
    ClientTelemetryCommonFilterProto filters;
    FillFilters(filters);
    return filters;
}

V1::TelemetryEventRecordProto
TelemetryRecorderUtilities::CreateTelemetryEventRecordProto(std::string eventValueWrapper) const
{
    V1::TelemetryEventRecordProto record;
    auto& common = record.Common.Mutable();
    common.IsQueryable = !IsMinor();
    common.UserId = UserId();
    common.RecordId = Utils::RandomId::NewUlid(m_time.UtcNowMs());
    record.EncodedMessage = std::move(eventValueWrapper);
    return record;
}

TelemetryRequestMetadata TelemetryRecorderUtilities::CreateTelemetryRequestMetadata() const
{
    TelemetryRequestMetadata metadata;
    metadata.IsMinor = IsMinor();
    metadata.UserId = UserId();
    return metadata;
}

void TelemetryRecorderUtilities::SetRelativeDirectoryPath(std::string directory)
{
    if (directory != m_preloginUserIdDirectory)
    {
        m_idFileCurrent = false;
        m_sessionOnly = false;
    }
    m_preloginUserIdDirectory = std::move(directory);
}

bool TelemetryRecorderUtilities::IsPreLoginIdText(std::string_view text)
{
    // Exactly what RandomId::GuidText makes: 32 lower-case hexadecimal digits with the version-4 digit and a
    // variant digit of 8, 9, a or b.
    if (text.size() != Utils::RandomId::kGuidTextLength)
        return false;
    for (const char c : text)
    {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return text[12] == '4' && (text[16] == '8' || text[16] == '9' || text[16] == 'a' || text[16] == 'b');
}

std::string TelemetryRecorderUtilities::GetPreLoginUserId()
{
    if (m_preLoginUserId.empty() && !ReadPreLoginUserId().empty())
        return m_preLoginUserId;
    if (m_preLoginUserId.empty() && !m_preloginUserIdDirectory.empty())
    {
        // The file gives no id: one this process already uses for the folder stands for the player still.
        m_preLoginUserId = ProcessUnfiledIds().Find(m_preloginUserIdDirectory);
        m_idFileCurrent = false;
    }
    // An id whose file could not be written earlier is written again now, unless a file that could not be read
    // holds the place: that one is never written over.
    if (!m_preLoginUserId.empty() && !m_idFileCurrent && !m_sessionOnly && !m_preloginUserIdDirectory.empty())
    {
        m_idFileCurrent = WriteIdFile(m_preloginUserIdDirectory, m_preLoginUserId);
        if (m_idFileCurrent)
            ProcessUnfiledIds().Forget(m_preloginUserIdDirectory);
    }
    return m_preLoginUserId;
}

std::string TelemetryRecorderUtilities::ReadPreLoginUserId()
{
    if (m_preloginUserIdDirectory.empty() || m_sessionOnly)
        return m_preLoginUserId;

    const std::filesystem::path path = std::filesystem::path(m_preloginUserIdDirectory) / GUID_FILE_NAME;
    const auto read = Ruvadi::Engine::FileStore::Read(path, kMaxIdFileBytes);
    switch (read.Result.Status)
    {
    case Ruvadi::Engine::FileStatus::Missing:
        return m_preLoginUserId;
    case Ruvadi::Engine::FileStatus::Ok:
    {
        std::string_view text = read.Bytes;
        if (text.ends_with('\n'))
            text.remove_suffix(1);
        if (IsPreLoginIdText(text))
        {
            m_preLoginUserId = std::string(text);
            m_idFileCurrent = true;
            // Earlier versions wrote the file readable by all: it is made private, content unchanged.
            struct stat info
            {
            };
            if (::lstat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
                (void)WriteIdFile(m_preloginUserIdDirectory, m_preLoginUserId);
            return m_preLoginUserId;
        }
        SetIdFileAside(path,
                       Ruvadi::Core::Format("{0} does not hold an id ({1} bytes)", path.string(), read.Bytes.size()));
        return m_preLoginUserId;
    }
    case Ruvadi::Engine::FileStatus::NotRegular:
    case Ruvadi::Engine::FileStatus::TooLarge:
        SetIdFileAside(path, read.Result.Message);
        return m_preLoginUserId;
    default:
        // There, but not readable now (no permission, an I/O error): it may hold the id, so it is kept as it is
        // and this session's id lives in memory only.
        m_sessionOnly = true;
        m_log.Error("GetPreLoginUserId", "Cannot read the pre-login id file");
        WarnOnce(path, Ruvadi::Core::Format("the pre-login id file cannot be read ({0}); it is kept, and this "
                                            "session uses an id of its own",
                                            read.Result.Message));
        return m_preLoginUserId;
    }
}

void TelemetryRecorderUtilities::SetIdFileAside(const std::filesystem::path& path, const std::string& why)
{
    // The wall clock names the copy: the run's clock may repeat an instant from run to run.
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const auto moved = Ruvadi::Engine::FileStore::MoveAside(path, now);
    m_log.Warn("The pre-login id file is damaged and a new id is made");
    if (moved.Result.Ok())
    {
        IdLog().Warning("the pre-login id file is damaged ({0}); set aside as {1}, a new id is made", why,
                        moved.To.filename().string());
        return;
    }
    m_sessionOnly = true;
    WarnOnce(path, Ruvadi::Core::Format("the pre-login id file is damaged ({0}); it cannot be set aside ({1}), so "
                                        "this session uses an id of its own",
                                        why, moved.Result.Message));
}

std::string TelemetryRecorderUtilities::CreatePreLoginUserId()
{
    if (!GetPreLoginUserId().empty())
        return m_preLoginUserId;
    m_preLoginUserId = Utils::RandomId::NewGuidText();
    m_idFileCurrent = !m_preloginUserIdDirectory.empty() && !m_sessionOnly &&
                      WriteIdFile(m_preloginUserIdDirectory, m_preLoginUserId);
    if (!m_idFileCurrent && !m_preloginUserIdDirectory.empty())
        ProcessUnfiledIds().Remember(m_preloginUserIdDirectory, m_preLoginUserId);
    return m_preLoginUserId;
}

bool TelemetryRecorderUtilities::WriteIdFile(const std::string& directory, const std::string& id) const
{
    // The store writes a private temporary file, syncs it and renames it over the old one: a crash leaves the old
    // id or the new one, never half of one.
    const std::filesystem::path path = std::filesystem::path(directory) / GUID_FILE_NAME;
    if (const auto written = Ruvadi::Engine::FileStore::Write(path, id + "\n"); !written.Ok())
    {
        m_log.Error("CreatePreLoginUserId", "Cannot write the pre-login id file: {0}", written.Message);
        return false;
    }
    return true;
}

} // namespace Corvane::Platform::Analytics::Telemetry
