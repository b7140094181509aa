/*
 * Asks the configuration service whether this client may go on, and ends its start-up only when
 * the answer is ACTIVE and names a usable server host. Startup is called again and again and works
 * as a small state machine: it sends a request, polls it, and hands the finished one to
 * ReadAnswer, which goes on to ReadSuccess for a good transfer. Any other outcome either schedules
 * a retry or stops for a client restart, and both are flags that the next Startup call looks at
 * first. What the player should read goes out as a CCSMessage.
 */
#include "boot/ClientConfigManager.h"

#include "boot/CCSMessage.h"
#include "boot/ClientConfigWebRequest.h"
#include "boot/IClientConfigEndpoint.h"
#include "core/BuildConstants.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace Ruvadi::Boot
{
namespace
{

using ServerStatus = IClientConfigService::ServerStatus;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.ccs_manager", Core::LogLevel::Error);
    return s_log;
}

// Read in both directions, by ToString and by ParseServerStatus, which also uses it to check
// numbers. A status missing from this table prints as its number and cannot be parsed, so it would
// come back as NOT_SET.
constexpr std::array<std::pair<std::string_view, ServerStatus>, 4> kStatusNames = {{
    {"NOT_SET", ServerStatus::NOT_SET},
    {"ACTIVE", ServerStatus::ACTIVE},
    {"OFFLINE", ServerStatus::OFFLINE},
    {"UPGRADE_CLIENT", ServerStatus::UPGRADE_CLIENT},
}};

constexpr const char* kConnectionErrorMessage = "Server Connection Error. Restart Client.";
constexpr const char* kUnknownErrorMessage = "Unknown Server Error. Restart Client.";
// A DNS name is at most 253 characters.
constexpr std::size_t kMaxHostLength = 253;

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The whole text must be a number from 1 to 65535. "80a" fails because parsing stops before the
// end, "-1" parses but is out of range, and "+80" fails because from_chars takes no plus sign.
// Leading zeros pass: "00080" is 80.
bool IsPort(std::string_view digits)
{
    if (digits.empty() || digits.size() > 5)
        return false;
    int port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    return error == std::errc() && end == digits.data() + digits.size() && port >= 1 && port <= 65535;
}

// The answer's members that the query reads. A member that is missing or null reads as empty; one of another type
// makes the answer unreadable.
struct Answer
{
    std::string ServerUrl;
    std::string ServerStatus;
    std::string Message;
};

std::optional<Answer> ParseAnswer(const std::string& body)
{
    // Without exceptions: a body that does not parse comes back discarded.
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    // Valid JSON is not enough: a body of "null" or "[]" parses but has no members to look up.
    if (document.is_discarded() || !document.is_object())
        return std::nullopt;
    Answer answer;
    const std::pair<const char*, std::string*> members[] = {
        {ClientConfigManager::ServerUrl, &answer.ServerUrl},
        {ClientConfigManager::ServerStatusKey, &answer.ServerStatus},
        {ClientConfigManager::MessageKey, &answer.Message},
    };
    for (const auto& [name, target] : members)
    {
        const auto found = document.find(name);
        if (found == document.end() || found->is_null())
            continue;
        // One wrong type rejects the whole answer. A status sent as a bare number ends here, while
        // the same number in quotes goes on to ParseServerStatus.
        if (!found->is_string())
            return std::nullopt;
        *target = found->get<std::string>();
    }
    return answer;
}

} // namespace

std::string ToString(IClientConfigService::ServerStatus status)
{
    for (const auto& [name, value] : kStatusNames)
        if (value == status)
            return std::string(name);
    return std::to_string(static_cast<std::int32_t>(status));
}

ClientConfigManager::ClientConfigManager(ClientConfigSender send) : m_send(std::move(send))
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "scene_manager");
}

ClientConfigManager::~ClientConfigManager() = default;

void ClientConfigManager::Create()
{
    Core::Singleton<IClientConfigService>::Set(std::make_shared<ClientConfigManager>(ClientConfigWebRequest::Sender()));
}

// Puts the query back to its state before the first request, so the next Startup sends a new one
// with the full number of retries. A restart flag left set would keep Startup waiting. The last
// published CCSMessage is not withdrawn.
void ClientConfigManager::Dispose()
{
    m_request.reset();
    m_waitingForClientRestart = false;
    m_waitingForRetry = false;
    m_timeWaiting = 0;
    m_errorRetryCount = 0;
    m_serverStatus = ServerStatus::NOT_SET;
    m_serverUrl.clear();
}

ClientConfigQuery ClientConfigManager::BuildQuery(std::string url)
{
    ClientConfigQuery query;
    query.Url = std::move(url);
    query.Headers = {{"Content-Type", "application/json"}, {"charset", "utf-8"}};
    query.Body = BuildBody();
    query.TimeoutSeconds = RequestTimeout;
    return query;
}

// Gives one line of JSON with clientOs before clientVersion. The version must be valid UTF-8,
// because dump throws on anything else.
std::string ClientConfigManager::BuildBody()
{
    const nlohmann::ordered_json body = {{"clientOs", "android"},
                                         {"clientVersion", std::string(Core::BuildConstants::BuildVersion)}};
    return body.dump();
}

bool ClientConfigManager::IsServerHost(std::string_view text)
{
    std::size_t hostEnd = 0;
    if (!text.empty() && text.front() == '[')
    {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos)
            return false;
        // For "[::1]" the bracket closes at 4, which leaves the three characters "::1". "[]"
        // leaves nothing and fails the colon test below.
        const std::string_view address = text.substr(1, close - 1);
        // 45 characters is the longest text form of an IPv6 address, one that ends in an IPv4
        // part; that form is also why dots are allowed below.
        if (address.find(':') == std::string_view::npos || address.size() > 45)
            return false;
        for (const char c : address)
            if (!IsHexDigit(c) && c != ':' && c != '.')
                return false;
        hostEnd = close + 1;
    }
    else
    {
        // Without a colon, find gives npos, the largest value, and min picks the whole text. ":80"
        // and an IPv6 address such as "::1" without brackets both give 0 and are refused.
        hostEnd = std::min(text.find(':'), text.size());
        if (hostEnd == 0 || hostEnd > kMaxHostLength)
            return false;
        for (const char c : text.substr(0, hostEnd))
            if (!IsAsciiLetterOrDigit(c) && c != '.' && c != '-')
                return false;
    }
    const std::string_view rest = text.substr(hostEnd);
    return rest.empty() || (rest.front() == ':' && IsPort(rest.substr(1)));
}

// Takes a status by its exact name or by its number written as text. Names are case-sensitive:
// "active" matches none, is not a number either, and reads as NOT_SET.
IClientConfigService::ServerStatus ClientConfigManager::ParseServerStatus(std::string_view text)
{
    for (const auto& [name, value] : kStatusNames)
        if (name == text)
            return value;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return ServerStatus::NOT_SET;
    // A number that names no status is no status: cast through, it would fall past every case and read as open.
    for (const auto& [name, value] : kStatusNames)
        if (static_cast<std::int32_t>(value) == number)
            return value;
    return ServerStatus::NOT_SET;
}

Core::RepeatCall ClientConfigManager::Startup(float frameTime)
{
    // A stop of the systems ends every wait: no answer or restart can come any more.
    if (Core::SystemHelper::StopRequested())
        return Core::RepeatCall::Done;
    // Nothing in Startup clears this flag, so the wait lasts until the systems are stopped or
    // Dispose is called.
    if (m_waitingForClientRestart)
        return Core::RepeatCall::Again;
    if (m_waitingForRetry)
    {
        // Counts frame times, so the retry goes out on the first call that reaches the interval.
        // With an interval of 10 and frames of 4 seconds, the sums 4 and 8 wait and 12 sends.
        m_timeWaiting += frameTime;
        if (m_timeWaiting < RetryInterval)
            return Core::RepeatCall::Again;
        // The finished request must go first: with it still in place the block below would send
        // nothing and the old result would be read again.
        m_request.reset();
        m_waitingForRetry = false;
        Log().Info("Starting CCS Retry.");
    }
    if (!m_request)
    {
        Log().Info("Start CCS query");
        const auto* endpoint = Core::Singleton<IClientConfigEndpoint>::Get(); // Get: else the build's own address
        ClientConfigQuery query =
            BuildQuery(endpoint != nullptr ? endpoint->ServerURL() : std::string(Core::BuildConstants::ServerURL()));
        Log().Info("Sending CCS request");
        // Kept across calls, so later frames poll this same request instead of sending another. A
        // request that is already finished is read within this call.
        m_request = m_send(query);
    }
    if (m_request && m_request->GetResult() == IClientConfigRequest::Result::InProgress)
    {
        Log().Info("Waiting on CCS Response!");
        return Core::RepeatCall::Again;
    }
    return ReadAnswer();
}

Core::RepeatCall ClientConfigManager::ReadAnswer()
{
    // Cleared before the result is looked at, so a failed retry does not leave the status of an
    // earlier answer behind.
    m_serverStatus = ServerStatus::NOT_SET;
    // A sender that could not make a request at all is a connection that never came about.
    const auto result = m_request ? m_request->GetResult() : IClientConfigRequest::Result::ConnectionError;
    switch (result)
    {
    case IClientConfigRequest::Result::Success:
        return ReadSuccess(m_request->Text());
    case IClientConfigRequest::Result::DataProcessingError:
        WaitForClientRestart(CCSMessage{kUnknownErrorMessage, ServerStatus::NOT_SET, "its answer could not be read"},
                             "Unknown Server Error.");
        return Core::RepeatCall::Again;
    // Startup has already returned for a request in progress; the two real errors share the retry
    // count below.
    case IClientConfigRequest::Result::ConnectionError:
    case IClientConfigRequest::Result::ProtocolError:
    case IClientConfigRequest::Result::InProgress:
        break;
    }
    // With 3 retries, for example, the first three failures raise the count to 3 and try again,
    // and the fourth stops; hence the + 1 in the message. The count covers the whole query, not
    // failures in a row, because a good answer in between does not reset it.
    if (m_errorRetryCount < ErrorRetries)
    {
        ++m_errorRetryCount;
        StartRetry();
        Log().Info("Could not connect to CCS.");
    }
    else
        WaitForClientRestart(CCSMessage{kConnectionErrorMessage, ServerStatus::NOT_SET,
                                        Core::Format("it could not be reached in {0} attempts", ErrorRetries + 1)},
                             "Server Connection Error.");
    return Core::RepeatCall::Again;
}

Core::RepeatCall ClientConfigManager::ReadSuccess(const std::string& body)
{
    const std::optional<Answer> answer = ParseAnswer(body);
    if (!answer)
    {
        // Taken as a server fault: going on would leave every server address without a host.
        Log().Warning("CCS answer is not a JSON object of text members ({0} bytes)", body.size());
        WaitForClientRestart(
            CCSMessage{kUnknownErrorMessage, ServerStatus::NOT_SET,
                       Core::Format("its answer is not a JSON object of text members ({0} bytes)", body.size())},
            "Unknown Server Error.");
        return Core::RepeatCall::Again;
    }
    Log().Info("CCS Response: {0}", body);
    // Checked before the status but judged only for ACTIVE: an OFFLINE answer without a host is
    // still a normal answer. A bad host also clears the one kept from an earlier answer.
    const bool validHost = IsServerHost(answer->ServerUrl);
    // Only a host is ever kept: it is put between a scheme and a path by every user.
    m_serverUrl = validHost ? answer->ServerUrl : std::string();
    const ServerStatus status =
        answer->ServerStatus.empty() ? ServerStatus::NOT_SET : ParseServerStatus(answer->ServerStatus);
    switch (status)
    {
    case ServerStatus::NOT_SET:
    case ServerStatus::OFFLINE:
        // Asked again every interval without limit: the service answered, so the error count stays.
        m_serverStatus = status;
        StartRetry();
        Core::StaticCh<CCSMessage>::Set(CCSMessage{answer->Message, status, {}});
        Log().Info(status == ServerStatus::OFFLINE ? "Server is Offline." : "Server status is Unknown.");
        return Core::RepeatCall::Again;
    case ServerStatus::UPGRADE_CLIENT:
        m_serverStatus = status;
        WaitForClientRestart(CCSMessage{answer->Message, ServerStatus::UPGRADE_CLIENT, "it asks for a client upgrade"},
                             "Waiting for Client Upgrade.");
        return Core::RepeatCall::Again;
    case ServerStatus::ACTIVE:
        break;
    }
    // Only ACTIVE gets this far. The stored status is still NOT_SET from ReadAnswer, so stopping
    // here does not report an active server.
    if (!validHost)
    {
        Log().Warning("CCS answer names no server host ({0} characters)", answer->ServerUrl.size());
        WaitForClientRestart(CCSMessage{kUnknownErrorMessage, ServerStatus::NOT_SET, "its answer names no server host"},
                             "Unknown Server Error.");
        return Core::RepeatCall::Again;
    }
    // Stored after the host check, so an ACTIVE status set here comes with a host that is not
    // empty.
    m_serverStatus = status;
    Log().Info("Server is Active.");
    return Core::RepeatCall::Done;
}

// Only marks the wait and restarts its clock; Startup counts the time, drops the old request and
// sends the next one.
void ClientConfigManager::StartRetry()
{
    m_waitingForRetry = true;
    m_timeWaiting = 0;
    Log().Info("Retrying CCS in {0} seconds.", static_cast<int>(RetryInterval));
}

// Ends the query without ending start-up: callers still return Again, which keeps this system
// unfinished while the published message tells the player why.
void ClientConfigManager::WaitForClientRestart(CCSMessage message, std::string_view logLine)
{
    m_waitingForClientRestart = true;
    Core::StaticCh<CCSMessage>::Set(message);
    Log().Info("{0}", logLine);
}

} // namespace Ruvadi::Boot
