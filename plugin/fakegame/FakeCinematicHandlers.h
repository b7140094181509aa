#pragma once
// The fake game server's answer to the cinematic completion report (800): it answers success and adds a completed
// cinematic record for the reported id to the reply's delta (a second report of the same id answers success with
// the record again), and remembers the choices each report carried. By script the next call answers a refusal (a
// failing status, changing nothing), or calls go unanswered: they time out, so the client's call fails without a
// reply. Installed on a FakeGameServer by Install; called on the plug-in's thread, so it locks.

#include "plugin/fakegame/StatusScript.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct FakeGameData;
struct MutatingAnswer;

class FakeCinematicHandlers
{
public:
    static constexpr std::int32_t kCineComplete = 800;

    // One report as the server received it: the cinematic and its (decision, option) pairs in order.
    struct Report
    {
        std::string CineId;
        std::vector<std::pair<std::string, std::string>> Choices;
    };

    // Starts from the completed cinematics among data's records and answers the code on server, which must outlive
    // the handlers (it owns them).
    static std::shared_ptr<FakeCinematicHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    // The next call answers status, changing nothing.
    void ScriptStatus(Protos::StatusCode status);
    // While unanswered, every call times out and changes nothing; false answers again.
    void SetUnanswered(bool unanswered);

    [[nodiscard]] bool Completed(std::string_view cineId) const;
    // The successful reports, in the order received.
    [[nodiscard]] std::vector<Report> Reports() const;

    explicit FakeCinematicHandlers(FakeGameServer& server) : m_server(server) {}

private:
    [[nodiscard]] MutatingAnswer Handle(std::string_view request);

    FakeGameServer& m_server;
    mutable std::mutex m_lock;
    std::vector<Report> m_reports;
    StatusScript m_script;
};

} // namespace Ruvadi::Plugin::FakeGame
