#pragma once
// Sent on its StaticCh by the template manager, each time a template download completes. No fields.

namespace Ruvadi::State
{

struct EvtGmtReceived
{
};

} // namespace Ruvadi::State
