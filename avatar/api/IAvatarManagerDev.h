#pragma once
// The avatar system's developer call, in the service locator of development builds only.

#include "protocol/gamerpc/PlayerAvatarRpc.msg.h"

#include <functional>

namespace Ruvadi::Avatar
{

class IAvatarManagerDev
{
public:
    using UnlockResponse = std::function<void(const Protos::Rpc::DevUnlockAllCollectablesResponseProto&)>;

    virtual ~IAvatarManagerDev() = default;
    // Unlocks every avatar collectable; the reply goes to onResponse whatever its status, a failed call to
    // onFailure (may be empty).
    virtual void UnlockAllCollectables(UnlockResponse onResponse, std::function<void()> onFailure = {}) = 0;
};

} // namespace Ruvadi::Avatar
