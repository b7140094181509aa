#pragma once
// Sent on its StaticCh by the device-capability manager, each time its merged record has been recomputed. No fields.

namespace Ruvadi::State
{

struct EvtSysCapValid
{
};

} // namespace Ruvadi::State
