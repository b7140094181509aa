#pragma once
// Asks the game server to bring an allowance tracker up to date and to collect what it has accrued. Both calls
// change the inventory: the reply's delta is in the inventory before a callback runs. A reply that is not a success
// runs onFailure; a call that fails on the way runs neither callback (it is only logged). Either callback may be
// empty. Installed as Singleton<IAllowanceManager>; main thread only.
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
    using Failure = std::function<void()>;

    virtual ~IAllowanceManager() = default;

    // Success is the status SUCCESS only.
    virtual void UpdateAllowanceTrackerById(std::string_view configId, UpdateSuccess onSuccess, Failure onFailure) = 0;
    // Success is SUCCESS or SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED (the collected part is in the reply's rewards).
    virtual void CollectAllowanceById(std::string_view trackerId, CollectSuccess onSuccess, Failure onFailure) = 0;
};

} // namespace Ruvadi::Economy
