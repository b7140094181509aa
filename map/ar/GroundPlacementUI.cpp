/*
 * Drives the placement button from the tutorial state, which is asked anew at each frame and each
 * click. Start hides the controls and attaches the click listener, and OnDestroy detaches it. Each
 * of the three controls may be null and is then left out.
 */
#include "map/ar/GroundPlacementUI.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/api/EvtGroundPlaneSet.h"
#include "progression/api/ITutorialManager.h"

namespace Ruvadi::Map::AR
{

bool GroundPlacementUI::TutorialRunning()
{
    // Get: a client without the tutorials runs none.
    const auto* tutorials = Core::Singleton<Progression::ITutorialManager>::Get();
    return tutorials != nullptr && tutorials->CurrentTutorialId().has_value();
}

void GroundPlacementUI::Show(bool shown) const
{
    if (PlacePortalButton != nullptr)
        PlacePortalButton->SetEnabled(shown);
    if (ButtonImage != nullptr)
        ButtonImage->SetEnabled(shown);
    if (GroundPlacementText != nullptr)
        GroundPlacementText->SetEnabled(shown);
}

void GroundPlacementUI::Start()
{
    Show(false);
    if (PlacePortalButton != nullptr)
        m_clickListener = PlacePortalButton->OnClick().AddListener([this] { OnPlacePortalClicked(); });
}

void GroundPlacementUI::Update()
{
    if (!TutorialRunning())
        Show(true);
}

// The button may be destroyed before this component, and an id of 0 means that Start attached
// nothing.
void GroundPlacementUI::OnDestroy()
{
    if (PlacePortalButton != nullptr && !PlacePortalButton->IsDestroyed() && m_clickListener != 0)
        PlacePortalButton->OnClick().RemoveListener(m_clickListener);
}

void GroundPlacementUI::OnPlacePortalClicked() const
{
    // Update only ever shows the controls, so they can still be visible when a tutorial begins;
    // this test drops a click made then.
    if (TutorialRunning())
        return;
    Core::StaticCh<EvtGroundPlaneSet>::Send(EvtGroundPlaneSet{});
}

} // namespace Ruvadi::Map::AR
