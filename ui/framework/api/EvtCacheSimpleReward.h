#pragma once
// Rewards to show later in the reward overview: the level they were drawn at, the reward boxes' results, whether the
// overview shows its background. Sent on its StaticCh; main thread only. Carries a generated message header: include
// it only where the event is used.
//
//     Core::StaticCh<EvtCacheSimpleReward>::Send(EvtCacheSimpleReward(reply.SuccessLevel, reply.Rewards, true));

#include "protocol/gamerpc/RewardSystemRpc.msg.h"

#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{

struct EvtCacheSimpleReward
{
    EvtCacheSimpleReward() = default;
    EvtCacheSimpleReward(Protos::Rpc::SuccessLevel successLevel,
                         std::vector<Protos::Rpc::RewardBoxResultsProto> rewards, bool showBg)
        : Success(successLevel), Rewards(std::move(rewards)), ShowBg(showBg)
    {
    }
    // A new one-entry collection of that result.
    EvtCacheSimpleReward(Protos::Rpc::SuccessLevel successLevel, Protos::Rpc::RewardBoxResultsProto reward, bool showBg)
        : Success(successLevel), ShowBg(showBg)
    {
        Rewards.push_back(std::move(reward));
    }

    Protos::Rpc::SuccessLevel Success{};
    std::vector<Protos::Rpc::RewardBoxResultsProto> Rewards;
    bool ShowBg = false;
};

} // namespace Ruvadi::UI::Framework
