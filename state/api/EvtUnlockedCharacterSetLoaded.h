#pragma once
// Sent on its StaticCh by the roster manager after each rebuild of the unlocked character set. No fields.

namespace Ruvadi::State
{

struct EvtUnlockedCharacterSetLoaded
{
};

} // namespace Ruvadi::State
