/*
 * Ties a step's canvas group to the close events of its own screen, through listeners that hold
 * the group weakly and do nothing once it is gone.
 */
#include "contacts/import/AbiOnboardingStep.h"

#include "contacts/common/UiExt.h"
#include "engine/ui/CanvasGroup.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void AbiOnboardingStep::RevealUntilClosed(const Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup>& group)
{
    if (auto* live = group.Get())
        UiExt::SetVisibleAndInteractable(*live, true);
    OnClose().AddListener(
        [group]
        {
            // Only input stops here; the group stays visible until the close completes.
            if (auto* live = group.Get())
                live->SetInteractable(false);
        });
    OnCloseComplete().AddListener(
        [group]
        {
            if (auto* live = group.Get())
                UiExt::SetVisibleAndInteractable(*live, false);
        });
}

} // namespace Corvane::Platform::AddressBookImport::Internal
