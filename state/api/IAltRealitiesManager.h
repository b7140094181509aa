#pragma once
// The alternate realities: which one the player is in, which ones the player may switch to, and the switch
// request; the current reality changes only through inventory deltas. Installed at boot as
// Singleton<IAltRealitiesManager>; main thread only.

#include "protocol/world/AltReality.msg.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::State
{

class IAltRealitiesManager
{
public:
    using Callback = std::function<void()>;
    using RealityData = std::vector<std::pair<std::string, Protos::Gmt::AltRealityProto>>;

    virtual ~IAltRealitiesManager() = default;

    // The record's reality, else the first starting reality, else empty; computed on every read.
    [[nodiscard]] virtual std::string CurrentRealityId() const = 0;
    // The realities whose availability condition holds, in template order (the current one included).
    [[nodiscard]] virtual RealityData AvailableRealityData() const = 0;
    // Reports through the callbacks (either may be empty); a success also sends EvtRealitySwitched.
    virtual void SwitchReality(std::string_view targetRealityId, Callback onSuccess, Callback onFailure) = 0;
};

} // namespace Ruvadi::State
