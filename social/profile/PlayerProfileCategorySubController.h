#pragma once
// One category button of the avatar editor's two-level tree: a top-level group or an editor category within one. It
// shows the category's name, icon and badge dot, and becomes the selected one when pressed. The tree is made and
// owned by the editor (PlayerProfileAvatarController); main thread only.

#include "engine/Awaitable.h"
#include "protocol/heroes/AvatarUi.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class IButtonElement;
class IImageElement;
class IRectElement;
class ITextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Social::Profile
{

struct AvatarEditorElements;
class IAvatarEditor;

class PlayerProfileCategorySubController : public UI::Framework::BaseSubController
{
public:
    using SetActiveCallback = std::function<void(PlayerProfileCategorySubController&)>;

    [[nodiscard]] virtual bool HasBadge() const { return m_hasBadge; }
    virtual void SetHasBadge(bool hasBadge) { m_hasBadge = hasBadge; }
    virtual void UpdateBadges() = 0;
    [[nodiscard]] virtual bool RequiresVisibility() const = 0;
    virtual void UpdateVisibility() = 0;
    [[nodiscard]] virtual Engine::Awaitable<> SetRandomSelections(bool includeBlendShapes) = 0;
    // Sets the flag; activating runs the set-active callback.
    virtual void SetActive(bool active);
    virtual void RefreshSubcontrollerItems() = 0;
    virtual void RecreateSubcontrollers() = 0;

    [[nodiscard]] bool IsActive() const { return _active; }
    [[nodiscard]] const Protos::Gmt::AvatarUICategory& Category() const { return _category; }
    [[nodiscard]] UI::Framework::IButtonElement& Button() const { return *_button; }
    [[nodiscard]] UI::Framework::IRectElement& Badge() const { return *_badge; }
    [[nodiscard]] const UI::Framework::ITextElement& Label() const { return *_label; }

protected:
    PlayerProfileCategorySubController(std::string id, std::string parentId, Protos::Gmt::AvatarUICategory category,
                                       IAvatarEditor& editor,
                                       std::shared_ptr<const AvatarEditorElements> editorElements,
                                       SetActiveCallback setActiveCallback);

    std::shared_ptr<UI::Framework::ITextElement> _label;
    std::shared_ptr<UI::Framework::IImageElement> _icon;
    std::shared_ptr<UI::Framework::IButtonElement> _button;
    std::shared_ptr<UI::Framework::IRectElement> _badge;
    Protos::Gmt::AvatarUICategory _category;
    std::string _parentId;
    bool _active = false;
    SetActiveCallback _setActiveCallack;
    std::shared_ptr<const AvatarEditorElements> _editorElements;
    IAvatarEditor& _playerProfileAvatarController;
    // Expires with this category: what its elements' actions and pending steps check before they touch it.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);

private:
    bool m_hasBadge = false;
};

} // namespace Ruvadi::Social::Profile
