#pragma once
// The record factory of the recorders and the values every record shares: the device description, network type,
// game context, the minor flag and the pre-login user id kept in "Guid.txt". One per process, owned and installed by
// the host; the shared values may be read from any thread (a small lock), the pre-login id functions run on the
// main thread.

#include "protocol/telemetry/AnalyticsTelemetryV1Envelope.msg.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "protocol/telemetry/ClientTelemetryV2Request.msg.h"
#include "telemetry/InternalLogHandler.h"
#include "telemetry/PlatformInformation.h"

#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

namespace Corvane::Platform::Analytics::Telemetry
{

namespace Utils
{
class TimeUtil;
}

class TelemetryRecorderUtilities final
{
public:
    static constexpr std::string_view GUID_FILE_NAME = "Guid.txt";

    // The clock and the log are borrowed and must outlive this object.
    TelemetryRecorderUtilities(const Utils::TimeUtil& time, const Logging::LogService* logService);
    TelemetryRecorderUtilities(const TelemetryRecorderUtilities&) = delete;
    TelemetryRecorderUtilities& operator=(const TelemetryRecorderUtilities&) = delete;

    [[nodiscard]] Telemetry::PlatformInformation PlatformInformation() const;
    void SetPlatformInformation(Telemetry::PlatformInformation information);
    [[nodiscard]] std::string NetworkConnectivityType() const;
    void SetNetworkConnectivityType(std::string type);
    [[nodiscard]] std::string GameContext() const;
    void SetGameContext(std::string context);
    [[nodiscard]] bool IsMinor() const;
    void SetIsMinor(bool isMinor);
    // Nothing sets it: it stays empty.
    [[nodiscard]] std::string UserId() const;

    // The post-login record of an encoded wrapper message.
    [[nodiscard]] ClientTelemetryRecordProto CreateTelemetryRecordProto(std::string eventValueWrapper,
                                                                        double samplingProbability) const;
    // The filters of a record, without a sampling probability.
    [[nodiscard]] ClientTelemetryCommonFilterProto CreateCommonFiltersProto() const;
    // Who sends, for the gateway's requests: the user id and the minor flag of the shared values; no environment id.
    [[nodiscard]] TelemetryRequestMetadata CreateTelemetryRequestMetadata() const;
    // The pre-login record of an encoded message; the caller adds its event name and scope.
    [[nodiscard]] V1::TelemetryEventRecordProto CreateTelemetryEventRecordProto(std::string eventValueWrapper) const;

    // The folder of "Guid.txt". Empty keeps the id in memory only, so the process's working folder is never touched.
    void SetRelativeDirectoryPath(std::string directory);
    // The stored or filed id, or empty. The file is read through the engine's file store (a plain file of a few
    // bytes, never a link or a FIFO) and taken only in the form CreatePreLoginUserId writes. A file in any other
    // form (or a link, FIFO or folder in its place) is set aside as "Guid.txt.damaged-<time>" with one warning and
    // leaves the id empty. A file that is there but cannot be read is kept and never written over: this session's
    // id then lives in memory only (one warning). An id this process made for the folder and could not file is
    // the answer of every utilities on that folder, so both telemetry systems of a run share it.
    [[nodiscard]] std::string GetPreLoginUserId();
    // The id, made (32 lower-case hex digits, a version-4 GUID) and filed when there is none. A failed write is
    // logged; the id is kept in memory and written again at the next call.
    [[nodiscard]] std::string CreatePreLoginUserId();
    // Whether the text is an id in the form CreatePreLoginUserId makes.
    [[nodiscard]] static bool IsPreLoginIdText(std::string_view text);

private:
    // The file's id (or empty), as GetPreLoginUserId takes it when none is held yet.
    [[nodiscard]] std::string ReadPreLoginUserId();
    void FillFilters(ClientTelemetryCommonFilterProto& filters) const;
    [[nodiscard]] bool WriteIdFile(const std::string& directory, const std::string& id) const;
    void SetIdFileAside(const std::filesystem::path& path, const std::string& why);

    const Utils::TimeUtil& m_time;
    Logging::InternalLogHandler m_log;

    mutable std::mutex m_lock; // guards the shared values below
    Telemetry::PlatformInformation m_platformInformation;
    std::string m_networkConnectivityType;
    std::string m_gameContext;
    bool m_isMinor = false;
    std::string m_userId;

    // Main thread only.
    std::string m_preLoginUserId;
    std::string m_preloginUserIdDirectory;
    bool m_idFileCurrent = false; // the file holds m_preLoginUserId
    bool m_sessionOnly = false;   // a file that could not be read or set aside holds the place: never written
};

} // namespace Corvane::Platform::Analytics::Telemetry
