#pragma once
// Rewards of an encounter to show later in the reward overview, with the encounter they came from: the reply's
// level, reward boxes and display style travel together in the wrapper. Sent on its StaticCh; main thread only.
// Carries generated message headers: include it only where the event is used.
//
//     Core::StaticCh<EvtCacheScaledReward>::Send(EvtCacheScaledReward(wrapper, encounter.EncounterSource));

#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "ui/framework/api/RewardDisplayType.h"

#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{

// What an encounter's reward reply hands the reward screens.
struct EncounterRewardResponseWrapper
{
    Protos::Rpc::SuccessLevel Success{};
    std::vector<Protos::Rpc::RewardBoxResultsProto> Rewards;
    RewardDisplayType DisplayType = RewardDisplayType::SCALED;
};

struct EvtCacheScaledReward
{
    EvtCacheScaledReward() = default;
    EvtCacheScaledReward(std::shared_ptr<const EncounterRewardResponseWrapper> encounterReward,
                         Protos::Common::EncounterSource encounterSource)
        : EncounterReward(std::move(encounterReward)), EncounterSource(std::move(encounterSource))
    {
    }

    // Null is a sender's fault: the reward screens log it and keep what they had.
    std::shared_ptr<const EncounterRewardResponseWrapper> EncounterReward;
    Protos::Common::EncounterSource EncounterSource;
};

} // namespace Ruvadi::UI::Framework
