#pragma once
// Sent on its StaticCh when the alternate-reality select screen closes; the map zoom camera goes back to the
// touch-control view. No fields.

namespace Ruvadi::Activities
{

struct EvtRealitySelectClosed
{
};

} // namespace Ruvadi::Activities
