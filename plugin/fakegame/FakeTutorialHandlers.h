#pragma once
// The fake game server's answer to the tutorial completion (200): it checks before it records. The step must be a
// tutorial of the templates ("TUTO_" and the requested name); then it answers success and adds the player's
// completed-tutorial record (the name and the step's checkpoint) to the reply's delta, again on a repeated
// completion. An unknown or empty name is refused (ERR), changing nothing. Each call leaves its line, "fake game:
// COMPLETE_TUTORIAL {name} -> {status}". By script the next call answers a refusal or fails in transport, or calls go
// unanswered (they time out, so the client's call fails without a reply). Installed on a
// FakeGameServer by Install; called on the plug-in's thread, so it locks.

#include "plugin/fakegame/ScriptableHandlers.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct FakeGameData;
struct MutatingAnswer;

class FakeTutorialHandlers : public ScriptableHandlers
{
public:
    static constexpr std::int32_t kCompleteTutorial = 200;
    static constexpr std::string_view kTutorialPrefix = "TUTO_";
    static constexpr std::string_view kMethod = "COMPLETE_TUTORIAL";

    // Knows the tutorial steps of data's templates and the completed ones among its records, and answers the code
    // on server, which must outlive the handlers (it owns them).
    static std::shared_ptr<FakeTutorialHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    // The next call answers status, changing nothing.
    void ScriptStatus(Protos::StatusCode status) { ScriptableHandlers::ScriptStatus(kCompleteTutorial, status); }
    // The next call fails in transport, changing nothing.
    void ScriptTransportFailure() { ScriptableHandlers::ScriptTransportFailure(kCompleteTutorial); }
    // While unanswered, every call times out and changes nothing; false answers again.
    void SetUnanswered(bool unanswered);

    [[nodiscard]] bool Completed(std::string_view name) const;
    // The names completed by calls, in the order received.
    [[nodiscard]] std::vector<std::string> Completions() const;

    explicit FakeTutorialHandlers(FakeGameServer& server) : m_server(server) {}

private:
    [[nodiscard]] MutatingAnswer Handle(std::string_view request);

    FakeGameServer& m_server;
    // The steps' names with their checkpoints.
    std::map<std::string, std::int32_t, std::less<>> m_steps;
    std::vector<std::string> m_completions;
};

} // namespace Ruvadi::Plugin::FakeGame
