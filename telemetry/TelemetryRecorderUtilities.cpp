#include "telemetry/TelemetryRecorderUtilities.h"

#include "telemetry/RandomId.h"
#include "telemetry/TimeUtil.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

namespace
{
// A pre-login id file is ours, but a damaged one may hold anything: only its beginning is read.
constexpr std::size_t kMaxIdLineLength = 256;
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
        m_idFileCurrent = false;
    m_preloginUserIdDirectory = std::move(directory);
}

std::string TelemetryRecorderUtilities::GetPreLoginUserId()
{
    if (!m_preLoginUserId.empty())
    {
        // An id whose file could not be written earlier is written again now.
        if (!m_idFileCurrent && !m_preloginUserIdDirectory.empty())
            m_idFileCurrent = WriteIdFile(m_preloginUserIdDirectory, m_preLoginUserId);
        return m_preLoginUserId;
    }
    if (m_preloginUserIdDirectory.empty())
        return m_preLoginUserId;

    const std::filesystem::path path = std::filesystem::path(m_preloginUserIdDirectory) / GUID_FILE_NAME;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
    {
        if (error)
            m_log.Error("GetPreLoginUserId", "Cannot look for the pre-login id file: {0}", error.message());
        return m_preLoginUserId;
    }
    std::ifstream file(path, std::ios::binary);
    std::string line;
    if (!file)
    {
        m_log.Error("GetPreLoginUserId", "Cannot open the pre-login id file");
        return m_preLoginUserId;
    }
    char c = 0;
    while (line.size() < kMaxIdLineLength && file.get(c) && c != '\n')
        line += c;
    if (file.bad())
    {
        m_log.Error("GetPreLoginUserId", "Cannot read the pre-login id file");
        return m_preLoginUserId;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    m_preLoginUserId = std::move(line);
    m_idFileCurrent = !m_preLoginUserId.empty();
    return m_preLoginUserId;
}

std::string TelemetryRecorderUtilities::CreatePreLoginUserId()
{
    if (!GetPreLoginUserId().empty())
        return m_preLoginUserId;
    m_preLoginUserId = Utils::RandomId::NewGuidText();
    m_idFileCurrent = !m_preloginUserIdDirectory.empty() && WriteIdFile(m_preloginUserIdDirectory, m_preLoginUserId);
    return m_preLoginUserId;
}

bool TelemetryRecorderUtilities::WriteIdFile(const std::string& directory, const std::string& id) const
{
    // Written beside the file and renamed over it, so a crash leaves the old id or the new one, never half of one.
    const std::filesystem::path path = std::filesystem::path(directory) / GUID_FILE_NAME;
    const std::filesystem::path temporary = std::filesystem::path(directory) / (std::string(GUID_FILE_NAME) + ".tmp");
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << id << '\n';
        file.flush();
        if (!file)
        {
            m_log.Error("CreatePreLoginUserId", "Cannot write the pre-login id file");
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        m_log.Error("CreatePreLoginUserId", "Cannot write the pre-login id file: {0}", error.message());
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace Corvane::Platform::Analytics::Telemetry
