#pragma once
// Sent on its StaticCh by the key panel when it has closed. No fields.

namespace Ruvadi::State
{

struct EvtCloseKeyCollect
{
};

} // namespace Ruvadi::State
