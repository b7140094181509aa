#pragma once
// All queued popups have been shown. No fields. Sent on its StaticCh; main thread only.

namespace Ruvadi::UI::Framework
{

struct EvtPopupsComplete
{
};

} // namespace Ruvadi::UI::Framework
