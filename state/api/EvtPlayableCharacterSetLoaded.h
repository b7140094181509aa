#pragma once
// Sent on its StaticCh by the roster manager after each rebuild of the playable character set. No fields.

namespace Ruvadi::State
{

struct EvtPlayableCharacterSetLoaded
{
};

} // namespace Ruvadi::State
