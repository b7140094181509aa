/*
 * Switches a tab between its two looks by activating one rect and deactivating the other; a
 * missing rect is passed over.
 */
#include "economy/vault/VaultTabButton.h"

#include "engine/GameObject.h"

namespace Ruvadi::Economy::Vault
{

void VaultTabButton::SetSelected(bool selected)
{
    if (Engine::GameObject* enabled = _tabEnabledRect.Get())
        enabled->SetActive(selected);
    if (Engine::GameObject* disabled = _tabDisabledRect.Get())
        disabled->SetActive(!selected);
}

} // namespace Ruvadi::Economy::Vault
