#include "core/LogPersistenceManager.h"

#include "core/BuildConstants.h"
#include "core/Format.h"
#include "core/IEnvironment.h"
#include "core/ILogUploadSettings.h"
#include "core/IUpdateManager.h"
#include "core/LogSignature.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/UpdateFunc.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"

#include <ctime>
#include <random>

namespace Ruvadi::Core
{

namespace
{
const LogGroup& Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.log_persistence", LogLevel::Warning);
    return s_log;
}

Guid NewRunId()
{
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    return Guid::NewGuid(random);
}

UpdateFunc Callback(LogPersistenceManager& manager)
{
    return UpdateFunc::Of<&LogPersistenceManager::OnUpdate>(manager);
}
} // namespace

void LogPersistenceManager::Create()
{
    Singleton<ILogPersistenceManager>::Set(std::make_shared<LogPersistenceManager>());
}

LogPersistenceManager::LogPersistenceManager()
    : LogPersistenceManager(NewRunId(), std::string(BuildConstants::LogServiceAPIKey()))
{
}

LogPersistenceManager::LogPersistenceManager(Guid execId, std::string apiKey)
    : _execId(execId.ToString()), m_apiKey(std::move(apiKey))
{
    SystemHelper::Register(*this, "log_persistence_manager");
    SystemHelper::AddDependency(*this, "environment_manager");
}

LogPersistenceManager::~LogPersistenceManager()
{
    // A manager that was shut down holds nothing; only a running one (a test, an aborted run) unhooks itself here.
    // Uploads still in flight end with their requests, which wait for their transfers.
    if (_isReady)
        (void)Shutdown(0.0f);
}

RepeatCall LogPersistenceManager::Startup(float)
{
    _timeThreshold = FREQUENCY_S;
    _isReady = true;
    _chList = StaticCh<LogGroup::EvtLog>::Subscribe([this](const LogGroup::EvtLog& event) { OnLogEvent(event); });
    // The upload window needs the frame loop; without one (a test of the buffer alone) lines are only kept.
    if (auto* updates = Singleton<IUpdateManager>::Get()) // Get: a test of the buffer alone has no loop
        updates->Add(Callback(*this));
    return RepeatCall::Done;
}

RepeatCall LogPersistenceManager::Shutdown(float)
{
    _isReady = false;
    _chList.Dispose();
    if (auto* updates = Singleton<IUpdateManager>::Get()) // Get: no loop, nothing was added
        updates->Remove(Callback(*this));
    return RepeatCall::Done;
}

std::int64_t LogPersistenceManager::LocalEpochSeconds(std::int64_t unixMillis)
{
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000 - (unixMillis % 1000 < 0 ? 1 : 0));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return seconds;
    return static_cast<std::int64_t>(seconds) + local.tm_gmtoff;
}

std::string LogPersistenceManager::FormatLine(const LogGroup::EvtLog& event, std::int64_t unixMillis)
{
    std::string line;
    line.reserve(event.Message.size() + event.Group.size() + 48);
    line += '[';
    line += std::to_string(LocalEpochSeconds(unixMillis));
    line += "][";
    line += event.Group;
    line += "][";
    line += ToString(event.Level);
    line += "][";
    line += event.Message;
    line += "][";
    if (event.Stack)
        line += *event.Stack;
    line += ']';
    return line;
}

void LogPersistenceManager::Append(std::string line)
{
    m_bufferedBytes += line.size();
    buffer.push_back(std::move(line));
    while (buffer.size() > 1 && (buffer.size() > kMaxBufferedLines || m_bufferedBytes > kMaxBufferedBytes))
    {
        m_bufferedBytes -= buffer.front().size();
        buffer.pop_front();
        ++m_droppedLines;
    }
}

void LogPersistenceManager::OnLogEvent(const LogGroup::EvtLog& event)
{
    // Lines logged after shutdown (while the subscription is being taken down) are not collected.
    if (!_isReady)
        return;
    // A log line can come while the engine is gone (shutdown): it is stamped 0 rather than lost.
    auto* runtime = Singleton<Engine::Runtime>::Get(); // Get: gone at shutdown, the line is stamped 0
    const std::int64_t now = runtime != nullptr ? runtime->Clock().UnixMillis() : 0;
    Append(FormatLine(event, now));
    if (auto* updates = Singleton<IUpdateManager>::Get()) // Get: no loop, the line is only kept
    {
        // Exactly one registration: remove and add again; the accumulated time is kept.
        updates->Remove(Callback(*this));
        updates->Add(Callback(*this));
    }
}

RepeatCall LogPersistenceManager::OnUpdate(float dt)
{
    _timeThreshold += dt;
    if (!(_timeThreshold > FREQUENCY_S))
        return RepeatCall::Again;
    _timeThreshold = 0.0f;
    if (auto* updates = Singleton<IUpdateManager>::Get()) // Get: gone at shutdown, nothing to remove
        updates->Remove(Callback(*this));
    if (buffer.empty())
        return RepeatCall::Again;
    Upload();
    return RepeatCall::Again;
}

std::string LogPersistenceManager::UploadUrl(const std::string& serverBaseUrl)
{
    if (serverBaseUrl.empty() || serverBaseUrl.starts_with("http://"))
        return {};
    const std::string base = serverBaseUrl.starts_with("https://") ? serverBaseUrl : "https://" + serverBaseUrl;
    return base + kLoggingPath;
}

std::string LogPersistenceManager::Header() const
{
    const auto* runtime = Singleton<Engine::Runtime>::Get(); // Get: gone at shutdown, empty facts
    const std::string bundle = runtime != nullptr ? runtime->App().Identifier : std::string();
    const std::string os = runtime != nullptr ? runtime->Device().OperatingSystem : std::string();
    const std::string model = runtime != nullptr ? runtime->Device().Model : std::string();
    return "[CLIENT_LOG][" + _execId + "][" + bundle + "][" + std::string(BuildConstants::BuildVersion) + "][" + os +
           "][" + model + "]";
}

void LogPersistenceManager::Upload()
{
    std::string body = Header();
    for (std::size_t i = 0; i < buffer.size(); ++i)
    {
        if (i > 0)
            body += "\n\n";
        body += buffer[i];
    }
    const std::size_t lines = buffer.size();
    buffer.clear();
    m_bufferedBytes = 0;
    if (m_droppedLines > 0)
    {
        Log().Debug("{0} older log lines were dropped before this upload", m_droppedLines);
        m_droppedLines = 0;
    }

    // Before the environment exists there is no address to upload to: the buffer waits (and warns once below).
    const auto* environment = Singleton<IEnvironment>::Get(); // Get: not yet, the buffer waits
    auto* runtime = Singleton<Engine::Runtime>::Get();        // Get: gone at shutdown, the buffer waits
    const std::string baseUrl = environment != nullptr ? environment->ServerBaseURL() : std::string();
    const std::string url = UploadUrl(baseUrl);
    if (url.empty() || runtime == nullptr)
    {
        // Warn once per base URL: the warning is itself a log line that would come back here every window.
        if (baseUrl.starts_with("http://") && baseUrl != m_refusedBaseUrl)
        {
            m_refusedBaseUrl = baseUrl;
            Log().Warning("log upload refused: the server base URL is not https ({0} lines dropped)", lines);
        }
        return;
    }

    auto request = Engine::WebRequest::Create("POST", url);
    request->SetRequestHeader("API-SIGNATURE", LogUploadSignature(m_apiKey, body));
    request->SetUploadBody(std::move(body));
    std::string caFile = m_caFile;
    if (const auto* settings = Singleton<ILogUploadSettings>::Get(); // Get: none on a device, the system's roots
        caFile.empty() && settings != nullptr)
        caFile = settings->TrustedCaFile();
    if (!caFile.empty())
        request->SetCaCertificateFile(caFile);
    Engine::WebRequest* sent = request.get();
    m_inFlight.push_back(std::move(request));
    // Any outcome releases the request; the response is not read.
    sent->Send(*runtime, [this, sent](const Engine::WebResponse&)
               { std::erase_if(m_inFlight, [sent](const auto& pending) { return pending.get() == sent; }); });
}

void LogPersistenceManager::WaitForUploads()
{
    for (const auto& request : m_inFlight)
        request->Wait();
}

} // namespace Ruvadi::Core
