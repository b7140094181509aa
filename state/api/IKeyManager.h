#pragma once
// The free keys: the tracker "FreeKeysTimeConfig" that accrues keys over time, read from the inventory, and the
// requests that bring it up to date and collect its keys (through the allowance manager; the callbacks follow its
// rules: either may be empty, a call that fails on the way runs neither). Installed as Singleton<IKeyManager>;
// main thread only.

#include "protocol/gamerpc/AllowanceRpc.msg.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

namespace Ruvadi::State
{

class IKeyManager
{
public:
    using UpdateSuccess = std::function<void(const Protos::Rpc::UpdateAllowanceTrackerByIdResponseProto&)>;
    using CollectSuccess = std::function<void(const Protos::Rpc::CollectAllowanceByIdResponseProto&)>;
    using Failure = std::function<void()>;

    virtual ~IKeyManager() = default;

    // Asks the server to update the tracker "FreeKeysTimeConfig".
    virtual void UpdateAllFreeKeysTrackers(UpdateSuccess onSuccess, Failure onFailure) = 0;
    virtual void CollectFreeKeysByTrackerId(std::string_view trackerId, CollectSuccess onSuccess,
                                            Failure onFailure) = 0;
    // The keys waiting on the tracker, whatever their item; 0 without the record or its time tracker.
    [[nodiscard]] virtual std::int32_t GetNumFreeKeysAvailable() const = 0;
    // The tracker's reset time less the clock's UTC now: negative once it has passed, zero without the record,
    // its time tracker or its interval tracker.
    [[nodiscard]] virtual std::chrono::milliseconds GetTimeUntilNextFreeKey() const = 0;
};

} // namespace Ruvadi::State
