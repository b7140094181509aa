#pragma once
// A refresh of the store slots is asked for; the store screen listens to it on its StaticCh. No fields.

namespace Ruvadi::State
{

struct EvtUpdateStoreSlotsRequested
{
};

} // namespace Ruvadi::State
