#pragma once
// Unload the model shown in a popup. No fields. Sent on its StaticCh; main thread only.

namespace Ruvadi::UI::Framework
{

struct EvtPopupUnloadModel
{
};

} // namespace Ruvadi::UI::Framework
