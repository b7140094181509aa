#pragma once
// The avatar system's announcements besides EvtAvatarDataUpdated, each on its StaticCh. Main thread only.
//
//     Core::StaticCh<EvtAliasNameSubmitted>::Subscribe([](const EvtAliasNameSubmitted& e) { ... e.StatusCode ... });

#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{
class Texture2D;
}

namespace Ruvadi::Avatar
{

// The number of owned collectables (blueprints not counted) changed with an inventory update.
struct EvtCollectableCountUpdated
{
    std::int32_t OldCount = 0;
    std::int32_t NewCount = 0;
};

// The server answered an alias request, whatever its status (a call that failed in transport has no answer).
struct EvtAliasNameSubmitted
{
    std::string Alias;
    Protos::StatusCode StatusCode = Protos::StatusCode::STATUS_CODE_UNSET;
};

// A save with a portrait picture started; sent before the server answers. Tex lives for the send only.
struct EvtAvatarRenderUpdated
{
    const Engine::Texture2D* Tex = nullptr;
};

// The player picked another preset (sent by the preset screen).
struct EvtAvatarPresetIndexUpdated
{
    std::uint32_t PresetIndex = 0;
    std::function<void()> OnSetIndex;
};

// A collectable purchase's outcome, with its rewards when there are any.
struct EvtAvatarCollectablePurchased
{
    EvtAvatarCollectablePurchased() = default;
    explicit EvtAvatarCollectablePurchased(Protos::StatusCode status) : Status(status) {}
    EvtAvatarCollectablePurchased(Protos::Rpc::RewardBoxResultsProto reward, Protos::StatusCode status)
        : Status(status), Reward(std::move(reward))
    {
    }
    Protos::StatusCode Status = Protos::StatusCode::STATUS_CODE_UNSET;
    Protos::Rpc::RewardBoxResultsProto Reward;
};

} // namespace Ruvadi::Avatar
