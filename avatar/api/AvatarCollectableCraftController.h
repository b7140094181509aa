#pragma once
// The craft overlay of a gear entry, as the screens that host it see it: filled from an entry's data and shown over
// the host's veil, and switched to its equip view after a craft. The host gives it, at construction, what to run
// when the player closes it and when a craft succeeded; a failed craft is the overlay's own to report. Made and
// disposed by its host; main thread.
//
//     overlay->ShowCraftPopup(entry.Data());   // the host has shown its veil
//     ...                                      // onGearCrafted: the host refreshes, then
//     overlay->ShowCostumeEquip();

#include "progression/api/AvatarCollectableUIData.h"

#include <functional>

namespace Ruvadi::Avatar
{

class AvatarCollectableCraftController
{
public:
    using Action = std::function<void()>;

    virtual ~AvatarCollectableCraftController() = default;

    // Fills the overlay (the cost of the node tier or the blueprint, the gear) and shows its craft view.
    virtual void ShowCraftPopup(const Progression::AvatarCollectableUIData& data) = 0;
    // Shows the equip view and hides the craft and equipped views.
    virtual void ShowCostumeEquip() = 0;
};

} // namespace Ruvadi::Avatar
