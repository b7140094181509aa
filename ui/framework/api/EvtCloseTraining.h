#pragma once
// Close the training view. No fields. Sent on its StaticCh; main thread only.

namespace Ruvadi::UI::Framework
{

struct EvtCloseTraining
{
};

} // namespace Ruvadi::UI::Framework
