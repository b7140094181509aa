#pragma once
// The view of the incident overview: its layout document (ui/map/IncidentOverview.layout) built under the map's
// canvas, over the map's modals, with a view control on each node that shows one of IncidentOverviewController's
// elements (the node's name is the element's id, under "Incident_Controller."), and the row documents of its four
// lists: the card row "top", the hero carousel (ui/map/IncidentCardRow.layout, cards "top.sub_<i>" under
// "top/Row", the selected one standing at "top/Slot"), the hero grid
// (ui/map/IncidentHeroRow.layout), the consumable grid (ui/map/IncidentConsumableRow.layout) and the reward list
// (ui/map/IncidentRewardRow.layout). The map's scene root registers the controls. Main thread only.
//
//     IncidentOverviewView::Build(runtime, canvas);   // after the map's modals

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::Incident
{

class IncidentOverviewView
{
public:
    static constexpr std::string_view kDocument = "ui/map/IncidentOverview.layout";
    static constexpr std::string_view kCardRowDocument = "ui/map/IncidentCardRow.layout";
    static constexpr std::string_view kHeroRowDocument = "ui/map/IncidentHeroRow.layout";
    static constexpr std::string_view kConsumableRowDocument = "ui/map/IncidentConsumableRow.layout";
    static constexpr std::string_view kRewardRowDocument = "ui/map/IncidentRewardRow.layout";
    // The picture of a consumable in the grid: every one there charges a hero.
    static constexpr std::string_view kChargePicture = "UI_Icon_VaultItem_Hero_Charge";

    // Builds the overview under the canvas and adds its controls; null (the error logged) when the document does not
    // build, and the map goes on without it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& canvas);
};

} // namespace Ruvadi::Activities::Incident
