#pragma once
// Show the vault expansion popup for a vault type. Sent on its StaticCh; main thread only.

#include <string>

namespace Ruvadi::UI::Framework
{

struct EvtVaultExpansionPopup
{
    std::string VaultTypeId;
};

} // namespace Ruvadi::UI::Framework
