#pragma once
// The device's system back button was pressed (on Android it arrives as the Escape key): sent, never set, once per
// press on StaticCh<EvtSystemBackPressed>. Every subscriber hears it, the newest first; nothing marks it handled,
// so each screen decides by its own state (as a rule: only a visible one closes).

namespace Ruvadi::Boot::Services
{

struct EvtSystemBackPressed
{
};

} // namespace Ruvadi::Boot::Services
