#pragma once
// The inbox's vault-overflow messages a run can add to the fixture player's records, timed from the client's clock
// at the start: one whose claim is open (an hour left), one whose claim is over (an hour ago, not consumed) and one
// consumed, queued in that order, each holding vault items of the fixture's templates and expiring a week on. The
// consume of the open one awards its items (FakeMessageHandlers::AwardOnConsume) unless the run scripts the vault
// as still full, when the reply carries no rewards. Plain data; any thread.
//
//     records = FakeInboxMessages::Records(clock.UnixMillis());     // passed to FakeBackend::Start
//     FakeInboxMessages::AwardOpenClaim(backend.Game().Messages());

#include "protocol/gamerpc/RewardSystemRpc.msg.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeMessageHandlers;

struct FakeInboxMessages
{
    static constexpr const char* kOpenId = "msg_overflow_open";
    static constexpr const char* kClaimOverId = "msg_overflow_claim_over";
    static constexpr const char* kConsumedId = "msg_overflow_consumed";
    static constexpr std::int64_t kClaimMs = 3'600'000;
    static constexpr std::int64_t kExpiryMs = 7 * 86'400'000LL;

    // The three records (serialized inventory items), in queue order.
    [[nodiscard]] static std::vector<std::string> Records(std::int64_t nowMs);
    // What consuming the open message awards: its items.
    [[nodiscard]] static std::vector<Protos::Rpc::AwardedItemProto> OpenClaimRewards();
    static void AwardOpenClaim(FakeMessageHandlers& messages);
};

} // namespace Ruvadi::Plugin::FakeGame
