#pragma once
// Show the training view. No fields. Sent on its StaticCh; main thread only.

namespace Ruvadi::UI::Framework
{

struct EvtShowTraining
{
};

} // namespace Ruvadi::UI::Framework
