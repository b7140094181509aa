#pragma once
// The player experience queue began playing. No fields. Sent on its StaticCh; main thread only.

namespace Ruvadi::UI::Framework
{

struct EvtPlayerExperienceQueueStarted
{
};

} // namespace Ruvadi::UI::Framework
