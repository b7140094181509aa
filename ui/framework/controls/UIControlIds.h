#pragma once
// The ids that lists, template loaders and the control base build for the view controls they register: the row form,
// the sub-controller panel form and the character form. Every form starts from the control's OriginalId, so building
// an id again never compounds an earlier rewrite. Free functions; main thread only.
//
//     row.SetId(GetUIControlIdInList(row, 3, "sub_", "Inventory.items", &characterIds));  //
//     "Inventory.items.sub_3.icon" panel.SetId(GenerateUIControlIdForSubController(panel, "panel_2", "Store.loader"));
//     // "Store.loader.panel_2.icon"

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{

class IUIControl;

// "Character_Controller" + "." + characterId + "_" + originalId: the key under which the character controller lists
// a character's element.
[[nodiscard]] std::string CharacterControlId(std::string_view characterId, std::string_view originalId);

// The id of a control in list row index: defaultId + "." + subControllerPrefix + index + "." + OriginalId (prefix and
// index joined without a separator). A Character control takes the character form with the id list's entry at the
// index; without a list, or with an index outside it, it logs an error and keeps the row form.
[[nodiscard]] std::string GetUIControlIdInList(IUIControl& uiControl, int index, std::string_view subControllerPrefix,
                                               std::string_view defaultId, const std::vector<std::string>* idList);

// The id of a control inside a panel that a loader control loaded: defaultId + "." + subControllerId + "." +
// OriginalId; a Character control takes the character form with the sub-controller id as the character id.
[[nodiscard]] std::string GenerateUIControlIdForSubController(IUIControl& uiControl, std::string_view subControllerId,
                                                              std::string_view defaultId);

// "ui.ui_control_helper", where the row form's errors go.
[[nodiscard]] const Core::LogGroup& UIControlIdsLog();

} // namespace Ruvadi::UI::Framework
