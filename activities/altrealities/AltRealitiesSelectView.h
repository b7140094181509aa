#pragma once
// The view of the alternate-reality select: its layout document (ui/map/AltRealitiesSelect.layout) built under the
// map's canvas, over the map's other screens, with a view control on each node that shows one of the controller's
// elements (the node's name is the element's id). The list "reality_list" snaps its entries onto the middle of its
// viewport and reports the snapped entry; each entry is the document ui/map/AltRealitiesRealityEntry.layout, its
// controls named "reality_list.reality_sub_<i>.<element>". The animator "reality_select_animator" on the document's
// root has the bool "Visible": true plays the opening, false the closing (kTransitionSeconds), and the end of the
// closing raises the notification "alt_reality_select_hidden". The banner's tweens wait kBannerInSeconds and
// kBannerOutSeconds. The map's scene root registers the controls. Main thread only.
//
//     AltRealitiesSelectView::Build(runtime, canvas);   // after the map's modals

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::AltRealities
{

class AltRealitiesSelectView
{
public:
    static constexpr std::string_view kDocument = "ui/map/AltRealitiesSelect.layout";
    static constexpr std::string_view kEntryDocument = "ui/map/AltRealitiesRealityEntry.layout";
    // The go button's picture: the rift energy that a switch spends.
    static constexpr std::string_view kGoPicture = "UI_Icon_VaultItem_Currency_RiftEnergy";
    // The work-in-progress label of an entry: its element has no text of its own, the entry shows the table's label.
    static constexpr std::string_view kWipKey = "AltRealities.list_txt_wip";
    static constexpr float kTransitionSeconds = 0.25F;
    static constexpr float kSelectionSeconds = 0.15F;
    static constexpr float kBannerInSeconds = 1.5F;
    static constexpr float kBannerOutSeconds = 0.5F;
    static constexpr float kSnappingSpeed = 10.0F;

    // Builds the overlay under the canvas and adds its controls; null (the error logged) when the document does not
    // build, and the map goes on without it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& canvas);
    // The template the list makes each entry from: the entry document with its controls named by element only;
    // null (the error logged) when the document does not load, and the list shows no entries.
    static std::shared_ptr<const Engine::ObjectTemplate> EntryTemplate(Engine::Runtime& runtime);
};

} // namespace Ruvadi::Activities::AltRealities
