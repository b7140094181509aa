#pragma once
// The fake game server's answers for the local reminders and the social status: the reminder report (900) keeps the
// player's notification history record (one entry per reminder template, the latest report replacing the one
// before) and returns it in the reply's delta; the app-open report (901) and the social-status update (1807) answer
// success and are remembered. By script the next call of a code answers a failing status, changing nothing.
// Installed by the backend; called on the plug-in's thread, so it locks.

#include "platform/mirrin/tests/KestroFakeControl.h"
#include "plugin/fakegame/StatusScript.h"
#include "protocol/core/LocalNotificationData.msg.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct MutatingAnswer;

class FakeNotificationServer
{
public:
    static constexpr std::int32_t kUpdateLocalNotification = 900;
    static constexpr std::int32_t kLocalNotificationOpened = 901;
    static constexpr std::int32_t kUpdatePlayerSocialStatus = 1807;

    // The server and the control outlive this one.
    FakeNotificationServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, FakeGameServer& server);
    ~FakeNotificationServer();
    FakeNotificationServer(const FakeNotificationServer&) = delete;
    FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;

    void Install();

    // The next call of code answers status.
    void ScriptStatus(std::int32_t code, Protos::StatusCode status);

    // The history as it stands, in the order the templates were first reported.
    [[nodiscard]] std::vector<Protos::Common::LocalNotificationDataProto> History() const;
    [[nodiscard]] std::vector<Protos::Common::LocalNotificationDataProto> Opened() const;
    [[nodiscard]] int SocialStatusUpdates() const;

private:
    [[nodiscard]] MutatingAnswer UpdateLocalNotification(std::string_view request);
    std::int32_t AnswerPlain(std::int32_t method, std::string_view request, std::string& reply);
    static std::int32_t OnAction(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                                 Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);

    const Corvane::Platform::Mirrin::Native::KestroFakeControl& m_control;
    FakeGameServer& m_server;
    mutable std::mutex m_lock;
    std::vector<Protos::Common::LocalNotificationDataProto> m_opened;
    int m_socialStatusUpdates = 0;
    StatusScript m_script;
    bool m_installed = false;
};

} // namespace Ruvadi::Plugin::FakeGame
