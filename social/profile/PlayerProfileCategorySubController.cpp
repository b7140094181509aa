/*
 * Creates the label, icon, button and badge common to avatar editor categories and holds the
 * shared activation step. A button press goes through the virtual SetActive, so a derived class
 * adds its own work before the owner's callback has other categories switched off.
 */
#include "social/profile/PlayerProfileCategorySubController.h"

#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <utility>

namespace Ruvadi::Social::Profile
{

namespace F = UI::Framework;

PlayerProfileCategorySubController::PlayerProfileCategorySubController(
    std::string id, std::string parentId, Protos::Gmt::AvatarUICategory category, IAvatarEditor& editor,
    std::shared_ptr<const AvatarEditorElements> editorElements, SetActiveCallback setActiveCallback)
    : BaseSubController(std::move(id)), _category(std::move(category)), _parentId(std::move(parentId)),
      _setActiveCallack(std::move(setActiveCallback)), _editorElements(std::move(editorElements)),
      _playerProfileAvatarController(editor)
{
    // The title becomes a localisation key: a TitleLoc of "Hat" gives "UI.Hat.Name".
    _label = F::MakeElement<F::TextElement>(ElementId("label"), _parentId, "UI." + _category.TitleLoc + ".Name");
    auto icon = F::MakeElement<F::ImageElement>(ElementId("icon"), _parentId, _category.U3DIcon, 1.0f);
    // An entry without an icon name keeps its element but hides it.
    icon->SetActive(!_category.U3DIcon.empty());
    _icon = std::move(icon);
    // The controller's element table shares the button, so a press may come after this category has gone.
    _button = F::MakeElement<F::ButtonElement>(
        ElementId("button"), _parentId, std::string(), std::string(),
        [this, life = std::weak_ptr<int>(m_life)]
        {
            if (!life.expired())
                SetActive(true);
        },
        F::TextReferenceList{});
    _badge = F::MakeElement<F::RectElement>(ElementId("badge"), _parentId, false);
}

void PlayerProfileCategorySubController::SetActive(bool active)
{
    // Stored before the callback, so the owner sees the new state. Deactivation is silent, which
    // lets an owner switch siblings off from inside the callback without being called again.
    _active = active;
    if (active && _setActiveCallack)
        _setActiveCallack(*this);
}

} // namespace Ruvadi::Social::Profile
