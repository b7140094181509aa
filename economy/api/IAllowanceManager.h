#pragma once
// Asks the game server to bring allowance trackers up to date and to collect what they have accrued, one tracker by
// id or all of them. Every call changes the inventory: the reply's delta is in the inventory before a callback runs.
// A reply that is not a success, and a call that fails on the way (after its Error line), run onFailure, so a caller
// waiting for an answer always gets one. Either callback may be empty. Installed as Singleton<IAllowanceManager>;
// main thread only.
//
//     allowances.CollectAllowanceById("FreeKeysTimeConfig", [](const auto& reply) { ... }, {});

#include "protocol/gamerpc/AllowanceRpc.msg.h"

#include <functional>
#include <string_view>

namespace Ruvadi::Economy
{

class IAllowanceManager
{
public:
    using UpdateSuccess = std::function<void(const Protos::Rpc::UpdateAllowanceTrackerByIdResponseProto&)>;
    using CollectSuccess = std::function<void(const Protos::Rpc::CollectAllowanceByIdResponseProto&)>;
    using UpdateAllSuccess = std::function<void(const Protos::Rpc::UpdateAllAllowanceTrackersResponseProto&)>;
    using CollectAllSuccess = std::function<void(const Protos::Rpc::CollectAllAllowancesResponseProto&)>;
    using Failure = std::function<void()>;

    virtual ~IAllowanceManager() = default;

    // Success is the status SUCCESS only.
    virtual void UpdateAllowanceTrackerById(std::string_view configId, UpdateSuccess onSuccess, Failure onFailure) = 0;
    virtual void UpdateAllAllowanceTrackers(UpdateAllSuccess onSuccess, Failure onFailure) = 0;
    // Success is SUCCESS or SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED (the collected part is in the reply's rewards).
    virtual void CollectAllowanceById(std::string_view trackerId, CollectSuccess onSuccess, Failure onFailure) = 0;
    virtual void CollectAllAllowances(CollectAllSuccess onSuccess, Failure onFailure) = 0;
};

} // namespace Ruvadi::Economy
