#pragma once
// Sent on its StaticCh by the incident and rift rescue runners once their encounter has loaded; the map's
// transition cinematic waits for it. No fields. Main thread only.

namespace Ruvadi::Combat::Presentation
{

struct EvtEncounterEventLoaded
{
};

} // namespace Ruvadi::Combat::Presentation
