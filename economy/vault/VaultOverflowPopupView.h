#pragma once
// The vault overflow popup's screen template "VaultOverflowPopup": its layout document
// (ui/popups/VaultOverflowPopup.layout, the popup authored inactive) in the popup template "prefab_popup", with the
// view controls of the elements of "VaultOverflowPopup". VaultPopupRows() lists it with the consumables popup for the
// app to hand to PopupTemplates::Register. Main thread only.

#include "ui/screens/templates/PopupTemplates.h"

#include <span>

namespace Ruvadi::Economy::Vault
{

class VaultOverflowPopupView
{
public:
    static constexpr const char* kDocument = "ui/popups/VaultOverflowPopup.layout";
    // The key the view authors for the expansion size (one number token: the slots an expansion adds), in the UI
    // table; the controller shows it with its empty key.
    static constexpr const char* kExpansionDescKey = "VaultOverflowPopup.vop_expansion_desc_text";

    static void Bind(UI::Screens::PopupDocument& popup);
};

// The vault's popups (the consumables popup, then the overflow popup), in the order they are built.
[[nodiscard]] std::span<const UI::Screens::PopupTemplates::Row> VaultPopupRows();

} // namespace Ruvadi::Economy::Vault
