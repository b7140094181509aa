#pragma once
// The reward sequence ended. No fields. Sent on its StaticCh; main thread only.

namespace Ruvadi::UI::Framework
{

struct EvtRewardsCollected
{
};

} // namespace Ruvadi::UI::Framework
