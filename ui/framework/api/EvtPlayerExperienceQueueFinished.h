#pragma once
// The player experience queue ended, after its server resolve succeeded or failed. No fields. Sent on its StaticCh;
// main thread only.

namespace Ruvadi::UI::Framework
{

struct EvtPlayerExperienceQueueFinished
{
};

} // namespace Ruvadi::UI::Framework
