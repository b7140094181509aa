#pragma once
// The fake game server's answer to the resolve of a player experience queue (201): it checks before it records. The
// queue must be one of the templates ("PEQ_" and the requested name) and not finished for the player (no entitlement
// record of its name with a Value above 0); then it answers success and records the entitlement of the queue's name
// with Value 1, in the reply's delta and in the player's records the next login receives. Anything else is refused
// (ERR), changing nothing. By script the next call answers a refusal, or fails in transport. Each call leaves its line
// "fake game: RESOLVE_PLAYER_EXPERIENCE_QUEUE {name} -> {status}". Installed on a FakeGameServer by Install; called on
// the plug-in's thread, so it locks.

#include "plugin/fakegame/ScriptableHandlers.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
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

class FakeExperienceQueueHandlers : public ScriptableHandlers
{
public:
    static constexpr std::int32_t kResolvePlayerExperienceQueue = 201;
    static constexpr std::string_view kQueuePrefix = "PEQ_";

    // Knows the queues of data's templates and the finished ones among its records, and answers the code on server,
    // which must outlive the handlers (it owns them).
    static std::shared_ptr<FakeExperienceQueueHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    // The new player's record that offers the fixture's onboarding queue: the entitlement "EN_onboarding", Value 1
    // (serialized), for the scenario records a backend starts with.
    [[nodiscard]] static std::string OnboardingOfferRecord();

    // The next call answers status, changing nothing.
    void ScriptStatus(Protos::StatusCode status)
    {
        ScriptableHandlers::ScriptStatus(kResolvePlayerExperienceQueue, status);
    }
    // The next call fails in transport (the client's call fails without a reply), changing nothing.
    void ScriptTransportFailure() { ScriptableHandlers::ScriptTransportFailure(kResolvePlayerExperienceQueue); }

    [[nodiscard]] bool Finished(std::string_view name) const;
    // The names resolved by calls, in the order received.
    [[nodiscard]] std::vector<std::string> Resolved() const;

    explicit FakeExperienceQueueHandlers(FakeGameServer& server) : m_server(server) {}

private:
    [[nodiscard]] MutatingAnswer Handle(std::string_view request);

    FakeGameServer& m_server;
    std::set<std::string, std::less<>> m_queues;
    std::vector<std::string> m_resolved;
};

} // namespace Ruvadi::Plugin::FakeGame
