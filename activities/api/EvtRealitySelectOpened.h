#pragma once
// Sent on its StaticCh when the alternate-reality select screen opens; the map zoom camera turns to the avatar's
// shoulder view. No fields.

namespace Ruvadi::Activities
{

struct EvtRealitySelectOpened
{
};

} // namespace Ruvadi::Activities
