#pragma once
// Collects the game's log lines of level Info and above (EvtLog) and sends them to the game server in batches: one
// signed HTTP POST to "/plfe/logging" once ten seconds of frame time have passed since the first waiting line.
// Nothing is written to disk; a batch that fails is lost. The buffer is capped (the oldest lines go first), and a
// base URL that names plain "http://" is refused rather than sent unencrypted. A system ("log_persistence_manager",
// after "environment_manager"), reached as Singleton<ILogPersistenceManager>. Main thread only.

#include "core/ChList.h"
#include "core/Guid.h"
#include "core/ILogPersistenceManager.h"
#include "core/LogGroup.h"
#include "core/RepeatCall.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class WebRequest;
}

namespace Ruvadi::Core
{

class LogPersistenceManager final : public ILogPersistenceManager
{
public:
    static constexpr float FREQUENCY_S = 10.0f;
    static constexpr const char* kLoggingPath = "/plfe/logging";
    // The buffer never holds more than this many lines or bytes: a log storm between uploads drops its oldest lines.
    static constexpr std::size_t kMaxBufferedLines = 1000;
    static constexpr std::size_t kMaxBufferedBytes = 512 * 1024;

    // Boot entry (default priority): constructs the manager and installs it as Singleton<ILogPersistenceManager>.
    static void Create();

    // A new random run id, the build's log-service key.
    LogPersistenceManager();
    // A given run id and key (tests, tools).
    LogPersistenceManager(Guid execId, std::string apiKey);
    LogPersistenceManager(const LogPersistenceManager&) = delete;
    LogPersistenceManager& operator=(const LogPersistenceManager&) = delete;
    ~LogPersistenceManager() override;

    RepeatCall Startup(float deltaTime) override;
    RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}

    void OnLogEvent(const LogGroup::EvtLog& event);
    RepeatCall OnUpdate(float dt);

    [[nodiscard]] const std::string& ExecId() const override { return _execId; }
    [[nodiscard]] const std::deque<std::string>& Buffer() const { return buffer; }
    [[nodiscard]] std::size_t UploadsInFlight() const { return m_inFlight.size(); }
    // Trust only the certificates in this PEM file for uploads (pinning); by default the file ILogUploadSettings
    // names, else the system's roots.
    void SetCaCertificateFile(std::string path) { m_caFile = std::move(path); }
    // Blocks until every upload's transfer has ended; their completions run on the next frame.
    void WaitForUploads();

    // "[{seconds}][{group}][{level}][{message}][{stack}]" with the seconds since 1970 in the device's local time.
    [[nodiscard]] static std::string FormatLine(const LogGroup::EvtLog& event, std::int64_t unixMillis);
    // The seconds since 1970-01-01 00:00:00 with both instants taken in local time (the local wall clock read as
    // if it were UTC).
    [[nodiscard]] static std::int64_t LocalEpochSeconds(std::int64_t unixMillis);
    // "https://" + host + "/plfe/logging", or empty when the base URL cannot be used (empty, or plain http).
    [[nodiscard]] static std::string UploadUrl(const std::string& serverBaseUrl);

private:
    void Append(std::string line);
    void Upload();
    [[nodiscard]] std::string Header() const;

    std::string _execId;
    std::string m_apiKey;
    std::deque<std::string> buffer;
    std::size_t m_bufferedBytes = 0;
    std::size_t m_droppedLines = 0;
    bool _isReady = false;
    float _timeThreshold = FREQUENCY_S;
    ChList _chList;
    std::string m_caFile;
    std::string m_refusedBaseUrl; // warned about once
    std::vector<std::unique_ptr<Engine::WebRequest>> m_inFlight;
};

} // namespace Ruvadi::Core
