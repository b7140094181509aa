#pragma once
// Show the cached rewards (EvtCacheSimpleReward) in that style. Sent on its StaticCh by the popup manager; main thread
// only.

#include "ui/framework/api/RewardDisplayType.h"

namespace Ruvadi::UI::Framework
{

struct EvtDisplayRewards
{
    Framework::RewardDisplayType RewardDisplayType = Framework::RewardDisplayType::SIMPLE;
};

} // namespace Ruvadi::UI::Framework
