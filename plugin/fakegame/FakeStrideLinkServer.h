#pragma once
// The platform's side of the step tracker behind our plug-in stand-in: the background device registration
// (REGISTER_BACKGROUND_SERVICE, 230000), answered with a BackgroundToken of the session's account (one token per
// account for the life of the server), and the StrideLink settings download and upload (GET_STRIDE_LINK_SETTINGS
// 640002, UPDATE_STRIDE_LINK_SETTINGS 640003) over one settings record per account, kept in a file of the data
// folder when one is named so that a second run finds what the first stored. The next answers of each action can
// be scripted: a failing RPC status, a reply status other than SUCCESS, or a SUCCESS registration without a token.
// It also answers the fitness report (GET_FITNESS_REPORT, 640001: one report per day or week asked, made up from the
// offset, and a fitness week that resets 4 h after Monday 00:00; a window of neither or both kinds, or of more than
// 366 days or 53 weeks, is ERROR_INVALID_WINDOW) and keeps the breadcrumbs of every UPDATE_BREADCRUMB_HISTORY
// (361000) it accepts, per session context.
// The stand-in calls the answers on the thread that sends the RPC, tests read from others: everything is locked.
// A body that does not parse is refused with an action error.
//
//     FakeStrideLinkServer strideLink(control, login);   // login: may be null (one account, "")
//     strideLink.Install();                              // uninstalled when the object goes
//     strideLink.KeepSettings(dataFolder / FakeStrideLinkServer::kSettingsFileName);
//     strideLink.Script(FakeStrideLinkServer::kGetSettings, {{.RpcStatus = 1, .ReplyStatus = 2, .WithoutToken =
//     false}});

#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/device/BreadcrumbActions.msg.h"
#include "protocol/device/FitnessSchema.msg.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeLoginServer;

class FakeStrideLinkServer
{
public:
    using Settings = Corvane::Platform::Internal::Protos::StrideLinkSettingsProto;

    static constexpr std::int32_t kRegisterBackgroundService = 230000;
    static constexpr std::int32_t kGetSettings = 640002;
    static constexpr std::int32_t kUpdateSettings = 640003;
    static constexpr std::int32_t kGetFitnessReport = 640001;
    static constexpr std::int32_t kUpdateBreadcrumbHistory = 361000;
    static constexpr std::int64_t kWeekResetSinceMondayMs = 4LL * 60 * 60 * 1000;
    static constexpr std::int32_t kMaxReportDays = 366;
    static constexpr std::int32_t kMaxReportWeeks = 53;
    static constexpr const char* kSettingsFileName = "fake-stridelink-settings.txt";

    // One scripted answer: an RPC status other than success fails the call with no reply; otherwise the reply
    // carries ReplyStatus (-1: the normal answer) and, for a registration, no token when WithoutToken.
    struct Scripted
    {
        std::int32_t RpcStatus = 1;
        std::int32_t ReplyStatus = -1;
        bool WithoutToken = false;
    };

    FakeStrideLinkServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, FakeLoginServer* login);
    ~FakeStrideLinkServer();
    FakeStrideLinkServer(const FakeStrideLinkServer&) = delete;
    FakeStrideLinkServer& operator=(const FakeStrideLinkServer&) = delete;

    void Install();
    // The next answers of that action, in order; once used, it answers normally again.
    void Script(std::int32_t action, std::vector<Scripted> answers);
    // Reads the settings earlier runs stored in the file and keeps every later upload there. A damaged file is set
    // aside and the settings start afresh, with a warning; one that cannot be read is left alone and not written.
    void KeepSettings(std::filesystem::path file);

    // The settings stored for the account; none before its first upload.
    [[nodiscard]] std::optional<Settings> StoredSettings(const std::string& account) const;
    // The token bytes the account's registrations are answered with (for tests that look for it in a log).
    [[nodiscard]] static std::string TokenOf(const std::string& account);
    // The breadcrumbs accepted for the session context, in the order received (initial updates included).
    [[nodiscard]] std::vector<Corvane::Platform::Internal::Protos::BreadcrumbRecordProto>
    ReceivedBreadcrumbs(const std::string& context) const;
    // The metrics the fake reports for a day or week offset.
    [[nodiscard]] static Corvane::Platform::Internal::Protos::FitnessMetricsProto ReportMetrics(std::int32_t offset,
                                                                                                bool weekly);
    // Calls answered per action, scripted ones included.
    [[nodiscard]] std::int32_t Calls(std::int32_t action) const;

    // The serialized reply to a serialized request of the action, and the RPC status to answer with.
    [[nodiscard]] std::int32_t Answer(std::int32_t action, std::string_view request, std::string& reply);

private:
    static std::int32_t OnAction(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                                 Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);
    [[nodiscard]] std::string Account() const;
    void SaveLocked() const;

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    FakeLoginServer* m_login;
    bool m_installed = false;
    mutable std::mutex m_mutex;
    std::map<std::int32_t, std::deque<Scripted>> m_scripts;
    std::map<std::int32_t, std::int32_t> m_calls;
    std::map<std::string, Settings> m_settings;
    std::map<std::string, std::vector<Corvane::Platform::Internal::Protos::BreadcrumbRecordProto>> m_breadcrumbs;
    std::filesystem::path m_settingsFile; // empty: kept in memory only
};

} // namespace Ruvadi::Plugin::FakeGame
