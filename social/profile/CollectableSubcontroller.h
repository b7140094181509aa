#pragma once
// One item of an avatar editor picker: a collectable with its button, its ownership frames (".buy", ".locked",
// ".equipped"), its colour swatch and its "new" badge dot; a part item also carries the part's own colours, shown in
// the colour panel while the part is worn. Pressing it clears its badge and, for an owned collectable, applies it
// through the category's set-collectable function. Made by its editor category, shared with the picker's list;
// main thread only.

#include "avatar/api/AvatarCollectableOwnership.h"
#include "protocol/heroes/PlayerAvatar.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class IButtonElement;
class IRectElement;
class ITextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{
class BadgeSubController;
class ColorSwatchSubcontroller;
} // namespace Ruvadi::UI::Screens

namespace Ruvadi::Social::Profile
{

struct AvatarEditorElements;

class CollectableSubcontroller final : public UI::Framework::BaseSubController,
                                       public std::enable_shared_from_this<CollectableSubcontroller>
{
public:
    static constexpr const char* _buttonnID = ".button";
    static constexpr const char* _buyID = ".buy";
    static constexpr const char* _lockedID = ".locked";
    static constexpr const char* _equippedID = ".equipped";
    static constexpr const char* _colorListSubPrefix = "list_color.color_sub_";
    // The badge messages of avatar collectables carry this feature, with the collectable id as context.
    static constexpr const char* kBadgeFeature = "AVATAR";

    using OwnershipData = Avatar::AvatarCollectableOwnershipData;
    using SetCollectable = std::function<void(const OwnershipData&)>;
    using Items = std::vector<std::shared_ptr<CollectableSubcontroller>>;

    // A part's colour items (partColors: its listed colours, in order) are made here, so make it through Create:
    // they report their badges to this item.
    [[nodiscard]] static std::shared_ptr<CollectableSubcontroller>
    Create(std::string id, std::string parentControllerId, OwnershipData data, SetCollectable setCollectable,
           std::shared_ptr<const AvatarEditorElements> editorElements, const std::vector<OwnershipData>& partColors);
    CollectableSubcontroller(std::string id, std::string parentControllerId, OwnershipData data,
                             SetCollectable setCollectable, std::shared_ptr<const AvatarEditorElements> editorElements);
    ~CollectableSubcontroller() override;

    [[nodiscard]] const OwnershipData& CollectableOwnershipData() const { return _collectableOwnershipData; }
    [[nodiscard]] const Items& ColorPickerSubControllers() const { return _colorPickerSubControllers; }
    [[nodiscard]] bool HasBadge() const;
    // Its badge's count changed (recounted after a press or one of its colours' badges changed).
    void OnBadgeUpdated(std::function<void()> handler) { _badgeUpdated.push_back(std::move(handler)); }

    // Makes its elements anew and shows the collectable; a worn part shows its colours in the colour panel.
    void SetVisible(const Protos::Gmt::PlayerAvatar& avatar);
    // The frames and the badge from the ownership and the look.
    void UpdateCollectableState(const Protos::Gmt::PlayerAvatar& avatar);
    // The part's own colours in the colour panel (hidden when it has none).
    void PopulatePartColorPicker(const Protos::Gmt::PlayerAvatar& avatar);
    void OnButtonPressed();

    [[nodiscard]] UI::Framework::IButtonElement* Button() const { return _button.get(); }
    [[nodiscard]] const UI::Framework::IRectElement* BuyFrame() const { return _buyFrame.get(); }
    [[nodiscard]] const UI::Framework::IRectElement* LockedFrame() const { return _lockedFrame.get(); }
    [[nodiscard]] const UI::Framework::IRectElement* EquippedFrame() const { return _equippedFrame.get(); }
    // The item's name under its icon (id + ".name"): a part's name key; hidden and empty for a colour, whose swatch
    // is its whole picture.
    [[nodiscard]] const UI::Framework::ITextElement* NameText() const { return _nameText.get(); }

    void Dispose() override;

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void MakeBadge();
    void RaiseBadgeUpdated();

    OwnershipData _collectableOwnershipData;
    std::string _parentControllerId;
    SetCollectable _setCollectable;
    std::shared_ptr<const AvatarEditorElements> _editorElements;
    std::shared_ptr<UI::Framework::IButtonElement> _button;
    std::shared_ptr<UI::Framework::IRectElement> _buyFrame;
    std::shared_ptr<UI::Framework::IRectElement> _lockedFrame;
    std::shared_ptr<UI::Framework::IRectElement> _equippedFrame;
    std::shared_ptr<UI::Framework::ITextElement> _nameText;
    std::unique_ptr<UI::Screens::BadgeSubController> _badge;
    std::unique_ptr<UI::Screens::ColorSwatchSubcontroller> m_colorSwatch;
    Items _colorPickerSubControllers;
    std::vector<std::function<void()>> _badgeUpdated;
};

} // namespace Ruvadi::Social::Profile
