/*
 * Plays the service behind five platform calls: background registration, reading and updating
 * settings, fitness reports and breadcrumb uploads. OnAction receives each call and passes it to
 * Answer, which under one lock counts it, takes the next scripted outcome if there is one, and
 * then builds the reply. Settings are held by the login server's account and breadcrumbs by the
 * request's session context. KeepSettings makes the settings outlast a run: it loads a small text
 * file, which SaveLocked rewrites whole after each stored update, so it belongs before the first
 * call.
 */
#include "plugin/fakegame/FakeStrideLinkServer.h"

#include "core/LogGroup.h"
#include "core/Utf8.h"
#include "engine/FileStore.h"
#include "engine/SystemClock.h"
#include "platform/mirrin/RpcStatus.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "plugin/fakegame/RpcBoundary.h"
#include "protocol/device/BackgroundToken.msg.h"
#include "protocol/device/FitnessActions.msg.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace Native = Corvane::Platform::Mirrin::Native;
namespace Protos = Corvane::Platform::Internal::Protos;
namespace Auth = Com::Corvaneproject::Platform::Auth;
using Corvane::Platform::Mirrin::Rpc::RpcStatus;

// Outcomes have two levels: the RPC status returned to the control, and the status inside the
// reply. A call can succeed as an RPC and still carry a refusing reply.
constexpr std::int32_t kRpcSuccess = static_cast<std::int32_t>(RpcStatus::Success);
constexpr std::int32_t kRpcActionError = static_cast<std::int32_t>(RpcStatus::ActionError);
constexpr std::int32_t kReplySuccess = 1;
constexpr std::int32_t kRegistrationError = 2;
constexpr std::int64_t kTokenLifetimeMs = 24LL * 60 * 60 * 1000;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fakegame.stridelink", Core::LogLevel::Warning);
    return s_log;
}

// One line per account: the account, a tab, and the four flags as 0 or 1 (fitness, awareness, persistent
// breadcrumb, sensor). Accounts with a tab or a line break in their name are not kept.
constexpr std::int32_t kActions[] = {FakeStrideLinkServer::kRegisterBackgroundService,
                                     FakeStrideLinkServer::kGetSettings, FakeStrideLinkServer::kUpdateSettings,
                                     FakeStrideLinkServer::kGetFitnessReport,
                                     FakeStrideLinkServer::kUpdateBreadcrumbHistory};

// An account as the file keeps it: UTF-8 text without control characters (a tab would end it), so that a byte the
// file lost or gained reads as damage rather than as another account.
bool Keepable(std::string_view account)
{
    // Text that sanitizing leaves unchanged was valid UTF-8 already. The cast to unsigned char
    // matters where char is signed: bytes from 0x80 up would be negative, fall below 0x20 and rule
    // out every account with a non-ASCII letter.
    return Core::SanitizeUtf8(account) == account &&
           std::none_of(account.begin(), account.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// ParseSettings reads the flags by position, so the order here and there must stay the same;
// fitness and sensor alone give "1001".
std::string FlagsOf(const FakeStrideLinkServer::Settings& settings)
{
    std::string flags;
    for (const bool flag : {settings.FitnessServiceEnabled, settings.AwarenessServiceEnabled,
                            settings.PersistentBreadcrumbServiceEnabled, settings.SensorServiceEnabled})
        flags += flag ? '1' : '0';
    return flags;
}

// The settings of the file's text, or none when a line is not of the form above.
std::optional<std::map<std::string, FakeStrideLinkServer::Settings>> ParseSettings(const std::string& text)
{
    std::map<std::string, FakeStrideLinkServer::Settings> settings;
    // getline yields a last line without its line break just like a complete one, which is why the
    // end of the text is tested separately after the loop.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        const auto tab = line.find('\t');
        // The length must be the account, the tab and exactly four flags: "ab", a tab and "1001"
        // have the tab at 2 and a size of 7 = 2 + 5. Anything longer, such as a line with a
        // carriage return, counts as damage. One bad line rejects the whole file.
        if (tab == std::string::npos || line.size() != tab + 5 ||
            line.find_first_not_of("01", tab + 1) != std::string::npos || !Keepable(line.substr(0, tab)))
            return std::nullopt;
        FakeStrideLinkServer::Settings record;
        record.FitnessServiceEnabled = line[tab + 1] == '1';
        record.AwarenessServiceEnabled = line[tab + 2] == '1';
        record.PersistentBreadcrumbServiceEnabled = line[tab + 3] == '1';
        record.SensorServiceEnabled = line[tab + 4] == '1';
        // If an account appears twice, its later line wins.
        settings[line.substr(0, tab)] = record;
    }
    // The file is never written without an account (none is no file), so an empty one was emptied or cut.
    if (text.empty() || text.back() != '\n')
        return std::nullopt;
    return settings;
}

} // namespace

// login may be null, and then all calls share one unnamed account. It is not owned, so it must
// outlive the last call.
FakeStrideLinkServer::FakeStrideLinkServer(const Native::KestroFakeControl& control, FakeLoginServer* login)
    : m_control(control), m_login(login)
{
}

FakeStrideLinkServer::~FakeStrideLinkServer()
{
    // The stand-in must not call into a server that is gone.
    if (m_installed)
    {
        // Skipped for a server that was never installed, which would otherwise clear handlers that
        // are not its own.
        for (const std::int32_t action : kActions)
            m_control.SetRpcHandler(action, nullptr, nullptr);
    }
}

void FakeStrideLinkServer::Install()
{
    // The control keeps the bare this as the user pointer that OnAction casts back, so the object
    // must stay at its address while installed.
    for (const std::int32_t action : kActions)
        m_control.SetRpcHandler(action, &FakeStrideLinkServer::OnAction, this);
    m_installed = true;
}

void FakeStrideLinkServer::Script(std::int32_t action, std::vector<Scripted> answers)
{
    std::lock_guard lock(m_mutex);
    auto& script = m_scripts[action];
    // Added at the end, so a second Script call queues behind what is left of the first; each call
    // of the action uses up one answer.
    script.insert(script.end(), answers.begin(), answers.end());
}

// m_settingsFile doubles as the switch for saving: while it is empty, SaveLocked does nothing. The
// path is therefore set first and cleared again in the cases where a later save could overwrite
// something that should be preserved.
void FakeStrideLinkServer::KeepSettings(std::filesystem::path file)
{
    std::lock_guard lock(m_mutex);
    m_settingsFile = std::move(file);
    auto read = Engine::FileStore::Read(m_settingsFile);
    // The normal first run: the path stays set, so the first update creates the file.
    if (read.Result.Status == Engine::FileStatus::Missing)
        return;
    if (!read.Result.Ok())
    {
        // Kept as it is: a file that cannot be read is never written over.
        Log().Warning("the StrideLink settings of earlier runs cannot be read ({0}); not kept this run",
                      read.Result.Message);
        m_settingsFile.clear();
        return;
    }
    auto parsed = ParseSettings(read.Bytes);
    if (!parsed)
    {
        const auto moved = Engine::FileStore::MoveAside(m_settingsFile, Engine::SystemClock().UnixMillis());
        Log().Warning("the StrideLink settings in {0} are damaged; {1}, started afresh", m_settingsFile.string(),
                      moved.Result.Ok() ? "set aside as " + moved.To.filename().string()
                                        : "not kept this run: " + moved.Result.Message);
        // The damaged file is still in its place if the move failed, and the next save would
        // overwrite it. After a successful move the path stays, and a new file is begun.
        if (!moved.Result.Ok())
            m_settingsFile.clear();
        return;
    }
    // Merged into what is already in memory; for an account in both, the file's settings win.
    for (auto& [account, settings] : *parsed)
        m_settings[account] = settings;
}

// Takes no lock itself: the caller must hold m_mutex, as Answer does when it stores an update.
// Problems are only logged, so the client's update still succeeds and the settings hold for this
// run.
void FakeStrideLinkServer::SaveLocked() const
{
    if (m_settingsFile.empty())
        return;
    std::string text;
    // An account that cannot be kept is left out of the file without a message, but its settings
    // still answer calls in this run.
    for (const auto& [account, settings] : m_settings)
        if (Keepable(account))
            text += account + "\t" + FlagsOf(settings) + "\n";
    if (text.empty())
    {
        // No account is no file, so that an empty file can only be damage; remove takes a link itself away.
        std::error_code error;
        // Removing a file that does not exist is no error here, so only the error code is looked
        // at and not the result.
        if (std::filesystem::remove(m_settingsFile, error); error)
            Log().Warning("the StrideLink settings cannot be kept in {0}: {1}", m_settingsFile.string(),
                          error.message());
        return;
    }
    const auto written = Engine::FileStore::Write(m_settingsFile, text);
    if (!written.Ok())
        Log().Warning("the StrideLink settings cannot be kept in {0}: {1}", m_settingsFile.string(), written.Message);
}

// None means that no settings are held for the account, which a settings call does not reveal: it
// answers such an account with default settings.
std::optional<FakeStrideLinkServer::Settings> FakeStrideLinkServer::StoredSettings(const std::string& account) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_settings.find(account);
    return found != m_settings.end() ? std::optional(found->second) : std::nullopt;
}

// Made from the account alone, so the token a registration hands out can be predicted and
// compared.
std::string FakeStrideLinkServer::TokenOf(const std::string& account)
{
    return "fake-stridelink-background-token:" + account;
}

// Returns a copy made under the lock, so the caller can go through it while further uploads
// arrive. An unknown context gives an empty list.
std::vector<Protos::BreadcrumbRecordProto> FakeStrideLinkServer::ReceivedBreadcrumbs(const std::string& context) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_breadcrumbs.find(context);
    return found != m_breadcrumbs.end() ? found->second : std::vector<Protos::BreadcrumbRecordProto>{};
}

Protos::FitnessMetricsProto FakeStrideLinkServer::ReportMetrics(std::int32_t offset, bool weekly)
{
    // A walk that varies from period to period but is the same in every run.
    const std::int32_t daySteps = 4000 + (offset * 1379) % 6000;
    Protos::FitnessMetricsProto metrics;
    // Offset 1 gives 4000 + 1379 = 5379 steps a day; at offset 5 the product 6895 wraps to 895 and
    // gives 4895, so a day stays between 4000 and 9999. A week is seven times the day figure of
    // its own offset, 37653 for offset 1, and not the sum of the daily reports.
    metrics.StepCount = weekly ? daySteps * 7 : daySteps;
    // Distance and calories follow from the steps, so the three always agree: 5379 steps make
    // about 4034 metres and 215 kilocalories.
    metrics.DistanceWalkedMeters = metrics.StepCount * 0.75;
    metrics.CaloriesBurnedKcals = metrics.StepCount * 0.04;
    return metrics;
}

// Counts every call that reached Answer, including those that failed by script or did not parse.
std::int32_t FakeStrideLinkServer::Calls(std::int32_t action) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_calls.find(action);
    return found != m_calls.end() ? found->second : 0;
}

std::string FakeStrideLinkServer::Account() const
{
    return m_login != nullptr ? m_login->SessionAccount() : std::string();
}

// Returns the RPC status; reply is filled only when that is success. In a scripted answer a
// ReplyStatus below 0 means that the reply is worked out normally, and any other value is sent as
// the reply's status.
std::int32_t FakeStrideLinkServer::Answer(std::int32_t action, std::string_view request, std::string& reply)
{
    // Asked for before the lock is taken, so the login server is not called while m_mutex is held.
    const std::string account = Account();
    std::lock_guard lock(m_mutex);
    ++m_calls[action];
    Scripted scripted;
    // The scripted answer is used up before the request is parsed, so a malformed request consumes
    // one too.
    if (auto& script = m_scripts[action]; !script.empty())
    {
        scripted = script.front();
        script.pop_front();
    }
    // A scripted RPC failure ends here: nothing is stored and reply stays untouched.
    if (scripted.RpcStatus != kRpcSuccess)
        return scripted.RpcStatus;

    switch (action)
    {
    case kRegisterBackgroundService:
    {
        const auto parsed = Auth::RegisterBackgroundDeviceActionProto::ParseFrom(request);
        if (!parsed)
            return kRpcActionError;
        Auth::RegisterBackgroundDeviceResponseProto answer;
        // Without a script the device type decides: an empty one is answered with the registration
        // error. A scripted status overrides this check.
        const bool ok = scripted.ReplyStatus < 0 && !parsed->DeviceType.empty();
        answer.Status = static_cast<Auth::RegisterBackgroundDeviceResponseProto::Types::Status>(
            scripted.ReplyStatus >= 0 ? scripted.ReplyStatus : (ok ? kReplySuccess : kRegistrationError));
        // Tests the final status, so a scripted success gets a token as well; WithoutToken makes a
        // success that lacks one.
        if (answer.Status == Auth::RegisterBackgroundDeviceResponseProto::Types::Status::SUCCESS &&
            !scripted.WithoutToken)
        {
            auto& token = answer.Token.Mutable();
            token.Token = TokenOf(account);
            token.ExpirationTime = Engine::SystemClock().UnixMillis() + kTokenLifetimeMs;
            token.Iv = std::string("fake-iv-0123", 12);
        }
        reply = answer.ToByteArray();
        return kRpcSuccess;
    }
    case kGetSettings:
    {
        // Parsed only to refuse a malformed request; its content plays no part in the answer.
        if (!Protos::GetStrideLinkSettingsRequestProto::ParseFrom(request))
            return kRpcActionError;
        Protos::GetStrideLinkSettingsResponseProto answer;
        answer.Status = static_cast<Protos::GetStrideLinkSettingsResponseProto::Types::Status>(
            scripted.ReplyStatus >= 0 ? scripted.ReplyStatus : kReplySuccess);
        // A scripted status goes out without settings, even if it is the success value.
        if (scripted.ReplyStatus < 0)
        {
            // Looked up with find, so that asking does not create a record: an account without one
            // gets the defaults and stays unknown to StoredSettings.
            const auto found = m_settings.find(account);
            answer.StrideLinkSettings = found != m_settings.end() ? found->second : Settings{};
        }
        reply = answer.ToByteArray();
        return kRpcSuccess;
    }
    case kUpdateSettings:
    {
        const auto parsed = Protos::UpdateStrideLinkSettingsRequestProto::ParseFrom(request);
        if (!parsed)
            return kRpcActionError;
        Protos::UpdateStrideLinkSettingsResponseProto answer;
        answer.Status = static_cast<Protos::UpdateStrideLinkSettingsResponseProto::Types::Status>(
            scripted.ReplyStatus >= 0 ? scripted.ReplyStatus : kReplySuccess);
        if (scripted.ReplyStatus < 0)
        {
            // The settings sent replace the account's record as a whole and are written to the
            // file at once. With a scripted status nothing is stored, even for a success.
            m_settings[account] = parsed->StrideLinkSettings.Get();
            SaveLocked();
        }
        reply = answer.ToByteArray();
        return kRpcSuccess;
    }
    case kGetFitnessReport:
    {
        const auto parsed = Protos::GetFitnessReportProto::ParseFrom(request);
        if (!parsed)
            return kRpcActionError;
        using Status = Protos::GetFitnessReportOutProto::Types::Status;
        Protos::GetFitnessReportOutProto answer;
        // A window is either days or weeks. With both above 0, or neither, daily and weekly are
        // both false and the window is invalid, as it is with hours set or a count over the
        // maximum.
        const bool daily = parsed->NumOfDays > 0 && parsed->NumOfWeeks == 0;
        const bool weekly = parsed->NumOfWeeks > 0 && parsed->NumOfDays == 0;
        const bool valid = parsed->NumOfHours == 0 && ((daily && parsed->NumOfDays <= kMaxReportDays) ||
                                                       (weekly && parsed->NumOfWeeks <= kMaxReportWeeks));
        answer.Status = scripted.ReplyStatus >= 0 ? static_cast<Status>(scripted.ReplyStatus)
                                                  : (valid ? Status::SUCCESS : Status::ERROR_INVALID_WINDOW);
        // valid is needed besides the status: a scripted success for an invalid window must not
        // reach the loop, whose count would come from a refused request.
        if (answer.Status == Status::SUCCESS && valid)
        {
            answer.WeekResetTimestampSinceMondayMs = kWeekResetSinceMondayMs;
            const std::int32_t count = daily ? parsed->NumOfDays : parsed->NumOfWeeks;
            auto& reports = daily ? answer.DailyReports : answer.WeeklyReports;
            for (std::int32_t offset = 0; offset < count; ++offset)
            {
                Protos::FitnessReportProto report;
                if (daily)
                    report.SetDayOffsetFromNow(offset);
                else
                    report.SetWeekOffsetFromNow(offset);
                report.Metrics.Mutable() = ReportMetrics(offset, weekly);
                // Labels each report with its kind and offset, such as "day:0" or "week:2", so
                // that a reader can tell which one arrived.
                report.GameData = std::string(daily ? "day:" : "week:").append(std::to_string(offset));
                reports.push_back(std::move(report));
            }
        }
        reply = answer.ToByteArray();
        return kRpcSuccess;
    }
    case kUpdateBreadcrumbHistory:
    {
        const auto parsed = Protos::UpdateBreadcrumbHistoryRequestProto::ParseFrom(request);
        if (!parsed)
            return kRpcActionError;
        using Status = Protos::UpdateBreadcrumbHistoryResponseProto::Types::Status;
        Protos::UpdateBreadcrumbHistoryResponseProto answer;
        answer.Status = scripted.ReplyStatus >= 0 ? static_cast<Status>(scripted.ReplyStatus) : Status::SUCCESS;
        // Goes by the final status, so a scripted success stores the breadcrumbs, unlike a
        // scripted settings update; any other status drops them.
        if (answer.Status == Status::SUCCESS)
        {
            auto& kept = m_breadcrumbs[parsed->SessionContext];
            // Appended, so the uploads of one session context add up in the order they arrive.
            kept.insert(kept.end(), parsed->BreadcrumbHistory.begin(), parsed->BreadcrumbHistory.end());
        }
        reply = answer.ToByteArray();
        return kRpcSuccess;
    }
    default:
        // By now the call has been counted and a scripted answer for it used up, but there is no
        // reply.
        return kRpcActionError;
    }
}

std::int32_t FakeStrideLinkServer::OnAction(void* user, std::int32_t method, const std::uint8_t* body,
                                            std::int32_t size, Native::KestroFakeWriteFn write, void* writeContext)
{
    // user is the pointer that Install registered along with this function. Answer works on a
    // string view and a string, and AnswerAtBoundary stands between these and the control's raw
    // buffer and write callback.
    auto& self = *static_cast<FakeStrideLinkServer*>(user);
    return AnswerAtBoundary(body, size, write, writeContext,
                            [&](std::string_view request, std::string& reply)
                            { return self.Answer(method, request, reply); });
}

} // namespace Ruvadi::Plugin::FakeGame
