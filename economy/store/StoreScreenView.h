#pragma once
// The store screen's template: the view controls of "store_controller" on the scene's document
// (ui/scenes/Store.layout): the back button, the header's currency list (one ui/scenes/StoreCurrency.layout per
// currency), the two tab buttons with their looks and pages, each page's list of locations (one
// ui/scenes/StoreLocation.layout per location, holding its list of ui/scenes/StoreSlot.layout slots), the busy
// indicator with its filling bar (StoreLoadingBar on "store_loading_parent/Bar"), and the confirmation and info popups.
// A list's rows take the ids "<list>.<prefix><i>.<element>", so a slot's controls are "<location
// list>.slot_location_subcontroller_<i>.store_slots_list.store_slot_subcontroller_<j>. <element>". A document without a
// node the view names goes on without that control, with one error naming the node. The stand-in scene "Store" builds
// it. Main thread only.

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::Store
{

class StoreScreenView
{
public:
    static constexpr const char* kDocument = "ui/scenes/Store.layout";
    static constexpr const char* kLocationDocument = "ui/scenes/StoreLocation.layout";
    static constexpr const char* kSlotDocument = "ui/scenes/StoreSlot.layout";
    static constexpr const char* kCurrencyDocument = "ui/scenes/StoreCurrency.layout";

    // The stand-in scene's decorating builder: binds the document that the scene has built; returns it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::Economy::Store
