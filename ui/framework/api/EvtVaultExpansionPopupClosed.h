#pragma once
// The vault expansion popup closed. No fields. Sent on its StaticCh; main thread only.

namespace Ruvadi::UI::Framework
{

struct EvtVaultExpansionPopupClosed
{
};

} // namespace Ruvadi::UI::Framework
