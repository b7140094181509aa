#pragma once
// The request to close the alternate-reality select screen. Declared for the map's side; nothing sends it and the
// screen does not listen to it (the screen closes through its own back and go buttons and the back key). No fields.

namespace Ruvadi::Activities
{

struct EvtCloseRealitySelect
{
};

} // namespace Ruvadi::Activities
