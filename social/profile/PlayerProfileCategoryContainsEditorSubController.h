#pragma once
// An editor category of the avatar editor: up to four editors (a part picker, a colour picker, a blend-shape slider
// and a weapon selector) shown in the editor's shared panels while the category is the selected one. It applies
// what the player picks to the editor's copy of the look, draws random choices and rolls its items' badges up to
// its group. Made by its group; main thread only.

#include "avatar/api/AvatarCollectableOwnership.h"
#include "protocol/heroes/PlayerAvatar.msg.h"
#include "social/profile/PlayerProfileCategorySubController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Social::Profile
{

class CollectableSubcontroller;

class PlayerProfileCategoryContainsEditorSubController final : public PlayerProfileCategorySubController
{
public:
    static constexpr const char* _colorListId = "list_color";
    static constexpr const char* _partListId = "list_parts";
    static constexpr const char* _colorListSubPrefix = "list_color.color_sub_";
    static constexpr const char* _partListSubPrefix = "list_parts.part_sub_";
    static constexpr int _maxRandomTries = 10;
    static constexpr const char* kColorAudio = "ui_character_customization_color";
    static constexpr const char* kEquipmentAudio = "ui_character_customization_equipment";

    using OwnershipData = Avatar::AvatarCollectableOwnershipData;
    using Items = std::vector<std::shared_ptr<CollectableSubcontroller>>;

    PlayerProfileCategoryContainsEditorSubController(std::string id, std::string parentId,
                                                     Protos::Gmt::AvatarUICategory category, IAvatarEditor& editor,
                                                     std::shared_ptr<const AvatarEditorElements> editorElements,
                                                     SetActiveCallback setActiveCallback);
    ~PlayerProfileCategoryContainsEditorSubController() override;

    void UpdateBadges() override;
    [[nodiscard]] bool RequiresVisibility() const override;
    void UpdateVisibility() override;
    [[nodiscard]] Engine::Awaitable<> SetRandomSelections(bool includeBlendShapes) override;
    void SetActive(bool active) override;
    void RefreshSubcontrollerItems() override;
    void RecreateSubcontrollers() override;
    void Dispose() override {}

    // The button is shown for a weapon selector even when nothing else requires it.
    [[nodiscard]] bool VisibleWithParent() const { return _weaponSelectEditor != nullptr; }
    // Raised when one of its items' badges changed.
    void OnCollectableBadgeUpdated(std::function<void()> handler)
    {
        _collectableBadgeUpdated.push_back(std::move(handler));
    }

    // What a picked item does: a weapon by the weapon rules, another part through the editor (its conflicts
    // prompted), a colour on its entry; then the change is announced and the items refreshed.
    [[nodiscard]] Engine::Awaitable<> OnSetCollectable(OwnershipData data);
    [[nodiscard]] Engine::Awaitable<bool> SetPart(std::string partId, bool failOnConflict, bool notify);
    void SetColor(const OwnershipData& color);
    void SetWeaponPart(Protos::Gmt::AvPartProto_Type type, const std::string& partId);
    // The positive-negative or single-value slider's listener.
    void OnSliderValueChanged(float value);

    [[nodiscard]] const Items& PartPickerSubControllers() const { return _partPickerSubControllers; }
    [[nodiscard]] const Items& ColorPickerSubControllers() const { return _colorPickerSubControllers; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void PopulateEditors();
    void PopulateSlider(const Protos::Gmt::PlayerAvatar& avatar);
    void UpdateWeaponSelectorButtons(const Protos::Gmt::PlayerAvatar& avatar);
    void ApplyDefaultColorIfNoColorSelected(const std::string& partId);
    void SetRandomBlendShape(Protos::Gmt::PlayerAvatar& avatar);
    [[nodiscard]] bool HasNonPartColorPicker() const;
    [[nodiscard]] std::vector<Protos::Gmt::AvPartProto_Type> PartTypes() const;
    void RaiseCollectableBadgeUpdated();

    const Protos::Gmt::UIEditor* _partPickerEditor = nullptr;
    const Protos::Gmt::UIEditor* _colorPickerEditor = nullptr;
    const Protos::Gmt::UIEditor* _sliderEditor = nullptr;
    const Protos::Gmt::UIEditor* _weaponSelectEditor = nullptr;
    Items _partPickerSubControllers;
    Items _colorPickerSubControllers;
    std::vector<OwnershipData> _partQueryList;
    std::vector<OwnershipData> _colorQueryList;
    std::vector<std::function<void()>> _collectableBadgeUpdated;
};

} // namespace Ruvadi::Social::Profile
