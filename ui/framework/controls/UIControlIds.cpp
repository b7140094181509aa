/*
 * Builds dotted id strings for view controls by joining the caller's pieces to the control's
 * original id. Both builders that take a control check its type and pass Character controls to one
 * shared function, so the character form is spelled in a single place. The result is a new string;
 * setting it on the control is left to the caller.
 */
#include "ui/framework/controls/UIControlIds.h"

#include "core/LogGroup.h"
#include "core/constants/UIConst.h"
#include "ui/framework/api/IUIControl.h"

#include <cstddef>

namespace Ruvadi::UI::Framework
{

const Core::LogGroup& UIControlIdsLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.ui_control_helper", Core::LogLevel::Error);
    return s_log;
}

std::string CharacterControlId(std::string_view characterId, std::string_view originalId)
{
    std::string id(Core::Constants::UIConst::CharacterControllerId);
    id += '.';
    id += characterId;
    id += '_';
    id += originalId;
    return id;
}

std::string GetUIControlIdInList(IUIControl& uiControl, int index, std::string_view subControllerPrefix,
                                 std::string_view defaultId, const std::vector<std::string>* idList)
{
    const std::string originalId = uiControl.OriginalId();
    // Built before the type is checked because the error exits return it too: "Shop.items",
    // "sub_", 3 and "icon" give "Shop.items.sub_3.icon".
    std::string rowId(defaultId);
    rowId += '.';
    rowId += subControllerPrefix;
    rowId += std::to_string(index);
    rowId += '.';
    rowId += originalId;
    if (uiControl.UIType() != UIControlType::Character)
        return rowId;
    if (idList == nullptr)
    {
        UIControlIdsLog().Error("UI Control {0} is tagged as Character but charIdList is null.", uiControl.Id());
        return rowId;
    }
    // With two entries, 0 and 1 pass, while 2 and -1 fall through to the error. The sign is tested
    // before the cast to unsigned.
    if (index >= 0 && static_cast<std::size_t>(index) < idList->size())
        return CharacterControlId((*idList)[static_cast<std::size_t>(index)], originalId);
    UIControlIdsLog().Error(
        "Id list has count {0} and the index selected is {1}. Could not retrieve the correct id in list.",
        idList->size(), index);
    return rowId;
}

std::string GenerateUIControlIdForSubController(IUIControl& uiControl, std::string_view subControllerId,
                                                std::string_view defaultId)
{
    const std::string originalId = uiControl.OriginalId();
    if (uiControl.UIType() == UIControlType::Character)
        return CharacterControlId(subControllerId, originalId);
    std::string id(defaultId);
    id += '.';
    id += subControllerId;
    id += '.';
    id += originalId;
    return id;
}

} // namespace Ruvadi::UI::Framework
