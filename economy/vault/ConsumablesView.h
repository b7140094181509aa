#pragma once
// The consumables popup's screen template "ConsumablesController": its layout document
// (ui/popups/Consumables.layout, the panel authored inactive) in the popup template "prefab_popup", with the view
// controls of the elements of "ConsumablesController". The item list builds one tile document
// (ui/popups/ConsumableTile.layout) per item; the tile's controls take the ids "consumables_list.item_N.<element>".
// The app hands Rows() to PopupTemplates::Register. Main thread only.

#include "ui/screens/templates/PopupTemplates.h"

#include <span>

namespace Ruvadi::Economy::Vault
{

class ConsumablesView
{
public:
    static constexpr const char* kDocument = "ui/popups/Consumables.layout";
    static constexpr const char* kTileDocument = "ui/popups/ConsumableTile.layout";

    [[nodiscard]] static std::span<const UI::Screens::PopupTemplates::Row> Rows();
    static void Bind(UI::Screens::PopupDocument& popup);
};

} // namespace Ruvadi::Economy::Vault
