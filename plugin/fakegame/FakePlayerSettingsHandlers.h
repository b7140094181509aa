#pragma once
// The fake game server's answer to the player settings call (700): it stores the e-mail subscription the request
// asks for and answers success with the player's new settings record (key "true") in the reply's delta, the other
// settings kept. By script the next call fails with a status, changing nothing, or calls go unanswered: they time
// out on every attempt, so the client's call ends without a reply and the server never sees it. Installed on a
// FakeGameServer by Install; called on the plug-in's thread, so it locks.

#include "plugin/fakegame/StatusScript.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/inventory/PlayerSettings.msg.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct FakeGameData;
struct MutatingAnswer;

class FakePlayerSettingsHandlers
{
public:
    static constexpr std::int32_t kPlayerSettings = 700;

    // Starts from the settings record among data's records (none: every setting off) and answers the code on
    // server, which must outlive the handlers (it owns them).
    static std::shared_ptr<FakePlayerSettingsHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    // The next call answers status, changing nothing.
    void ScriptStatus(Protos::StatusCode status);
    // While unanswered, every call times out and changes nothing; false answers again.
    void SetUnanswered(bool unanswered);

    [[nodiscard]] bool EmailSubscription() const;
    [[nodiscard]] bool PushMarketingSubscription() const;
    // The calls the server has answered, scripted failures included (unanswered ones never reach it).
    [[nodiscard]] std::int32_t Answered() const;

    explicit FakePlayerSettingsHandlers(FakeGameServer& server) : m_server(server) {}

private:
    [[nodiscard]] MutatingAnswer Handle(std::string_view request);
    // The settings record as the server's world holds it (all off when it holds none).
    [[nodiscard]] Protos::Inventory::PlayerSettings Held() const;

    FakeGameServer& m_server;
    mutable std::mutex m_lock;
    std::int32_t m_answered = 0;
    StatusScript m_script;
};

} // namespace Ruvadi::Plugin::FakeGame
