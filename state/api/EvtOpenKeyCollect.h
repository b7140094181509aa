#pragma once
// Sent on its StaticCh to open the key panel (by the map screen's key button). No fields.

namespace Ruvadi::State
{

struct EvtOpenKeyCollect
{
};

} // namespace Ruvadi::State
