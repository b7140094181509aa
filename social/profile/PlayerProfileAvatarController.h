#pragma once
// The avatar editor, the controller of the player profile's "PlayerProfileAvatar" state: edits a private copy of the
// player's look by category (the tree of PlayerProfileCategoryNoEditorSubController groups), applies parts with
// their conflict prompt, randomises (also as the first-visit effect), switches presets, saves with a portrait from
// "cam_portrait" or discards, keeps the editor camera, and announces whether anything in the editor is new. Made
// once by the UI manager from the app's controller table; main thread only.
//
// Every step that waits (a part's conflict search, the prompt, the random selection) is an awaitable resuming on the
// main thread; several may be pending at once, each with its own conflict list. Without an avatar nothing is
// editable and every step returns at once.

#include "core/ChList.h"
#include "engine/Awaitable.h"
#include "engine/RandomSource.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"
#include "social/profile/AvatarEditorElements.h"
#include "social/profile/IAvatarEditor.h"
#include "social/profile/PlayerProfileStateController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class Texture2D;
}

namespace Ruvadi::Boot::Content
{
class IAssetList;
}

namespace Ruvadi::Map
{
class ICameraInstance;
}

namespace Ruvadi::UI::Framework
{
class AudioElement;
class ButtonElement;
class ButtonGroupElement;
class CameraElement;
class GameObjectElement;
class ListElement;
class ModelElement;
class RectElement;
class SliderElement;
class VFXElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Social::Profile
{

class ConflictingPartsSubController;
class PlayerProfileCategorySubController;

class PlayerProfileAvatarController final : public PlayerProfileStateController, public IAvatarEditor
{
public:
    static constexpr const char* ControllerId = "PlayerProfileAvatar";
    static constexpr const char* UiConfigProtoId = "AvatarUiConfig";
    static constexpr const char* _categoryListId = "list_category";
    static constexpr const char* _categoryListSubPrefix = "list_category.category_sub_";
    static constexpr const char* _categoryGroupListId = "list_category_group";
    static constexpr const char* _colorListId = "list_color";
    static constexpr const char* _partListId = "list_parts";
    static constexpr const char* _conflictListId = "list_part_conflict";
    static constexpr const char* _conflictListSubPrefix = "list_part_conflict.conflict_sub_";
    static constexpr const char* kCameraAddress = "AvatarCamera";
    static constexpr const char* kCameraStateTagsAddress = "AvatarCameraStateTags";
    static constexpr const char* kFirstVisitAudio = "newVFXSFX";

    using BaseEditorElements = Profile::BaseEditorElements;
    using CollectablePickerEditorElements = Profile::CollectablePickerEditorElements;
    using WeaponSelectorEditorElements = Profile::WeaponSelectorEditorElements;
    using SliderEditorElements = Profile::SliderEditorElements;
    using AvatarEditorElements = Profile::AvatarEditorElements;
    using PlayerAvatar = Protos::Gmt::PlayerAvatar;
    using WeaponDisplayPreference = PlayerAvatar::Types::WeaponDisplayPreference;

    PlayerProfileAvatarController();
    ~PlayerProfileAvatarController() override;
    PlayerProfileAvatarController(const PlayerProfileAvatarController&) = delete;
    PlayerProfileAvatarController& operator=(const PlayerProfileAvatarController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // --- The state
    void OnPlayerProfileOpen() override;
    void OnEnterState() override;
    void OnExitState() override;
    void OnPlayerProfileClose() override;

    // --- What the category tree uses
    [[nodiscard]] PlayerAvatar* ModifiedAvatar() override { return _modifiedAvatar ? &*_modifiedAvatar : nullptr; }
    [[nodiscard]] const Protos::Gmt::AvatarUIConfigProto* UIConfig() const override;
    [[nodiscard]] Engine::Awaitable<bool> ApplyPart(std::string partId, bool failOnConflict,
                                                    bool notifyOfChanges) override;
    void NotifyOfAvatarChanges(bool forceDiscardReset) override;
    void NotifyAvatarOfAudioChange(std::string_view audioEvent) override;
    void MoveCameraTarget(CameraState state) override;
    [[nodiscard]] Engine::RandomSource& Random() override { return _random; }
    [[nodiscard]] const PlayerProfileControllerHelper::PartColors& ListedPartColors() override;

    // --- The editor's own steps
    // Renders the portrait and saves a changed look; every case ends with a change notification.
    void SaveCurrentAvatar(std::function<void()> onSuccessfulSave);
    [[nodiscard]] Engine::Awaitable<> RandomizeAvatar(bool randomBlendShapes);
    void Discard();
    void UpdateWeaponDisplayPreference(WeaponDisplayPreference selection);
    void RefreshCategories();
    void RefreshControllers();
    void UpdateBadges();
    [[nodiscard]] int GetActiveCategoryIndex() const;
    void InitDefaultCategory();
    // Builds the category tree from the configuration; the first inventory update after construction runs it.
    void InitCategoryControllers();
    [[nodiscard]] bool IsNUE() const;
    [[nodiscard]] Protos::PresetData CreatePresetDataOfCurrentAvatar() const;
    void SetPreset(const Protos::PresetData& presetData);

    // How a part's conflicts are found: by default the avatar helper's search on the profile's avatar model. The
    // operation fills the list and succeeds, or fails when no search could be made.
    using ConflictSearch = std::function<Engine::AsyncOperation(const std::string& partId,
                                                                std::shared_ptr<std::vector<std::string>> conflicts)>;
    void SetConflictSearch(ConflictSearch search) { m_conflictSearch = std::move(search); }

    // --- Reading the editor
    [[nodiscard]] const std::optional<PlayerAvatar>& OriginalAvatar() const { return _originalAvatar; }
    [[nodiscard]] int ActivePresetIndex() const { return _activePresetIndex; }
    // The slot a save is made for: the one chosen in this run, else the profile record's.
    [[nodiscard]] std::int32_t SavePresetIndex() const;
    [[nodiscard]] bool HasBadgeCache() const { return _hasBadgeCache; }
    [[nodiscard]] bool ControllersInitialized() const { return _controllersInitialized; }
    [[nodiscard]] const std::vector<std::shared_ptr<PlayerProfileCategorySubController>>& Categories() const
    {
        return _categories;
    }
    [[nodiscard]] const std::shared_ptr<const AvatarEditorElements>& EditorElements() const { return _editorElements; }
    [[nodiscard]] bool HasCameraInstance() const { return _cameraInstance != nullptr; }
    [[nodiscard]] bool IsPromptOpen() const { return m_promptAnswer && m_promptAnswer->IsOpen(); }

    // The elements, for the view and the tests.
    [[nodiscard]] UI::Framework::ButtonElement& DoneButton() const { return *_doneButton; }
    [[nodiscard]] UI::Framework::ButtonElement& DiscardButton() const { return *_discardButton; }
    [[nodiscard]] UI::Framework::ButtonElement& RandomButton() const { return *_randomButton; }
    [[nodiscard]] UI::Framework::ButtonElement& AcceptPartButton() const { return *_acceptPartButton; }
    [[nodiscard]] UI::Framework::ButtonElement& CancelPartButton() const { return *_cancelPartButton; }
    [[nodiscard]] UI::Framework::RectElement& PartPromptRect() const { return *_partPromptRect; }
    [[nodiscard]] UI::Framework::RectElement& CanvasRect() const { return *_canvasRect; }
    [[nodiscard]] UI::Framework::CameraElement& PortraitCamera() const { return *_portraitCamera; }
    [[nodiscard]] UI::Framework::VFXElement& NueVfx() const { return *_nueVFX; }
    [[nodiscard]] UI::Framework::ModelElement& AvatarModel() const { return *_playerAvatarModel; }
    [[nodiscard]] UI::Framework::SliderElement& Slider() const { return *_sliderElement; }
    [[nodiscard]] UI::Framework::ButtonGroupElement& WeaponSelectButtonGroup() const
    {
        return *_weaponSelectButtonGroup;
    }
    [[nodiscard]] UI::Framework::ButtonGroupElement& CategoryButtonGroup() const { return *_categoryButtonGroup; }
    [[nodiscard]] UI::Framework::ListElement& CategoryList() const { return *_categoryList; }
    [[nodiscard]] const std::vector<std::shared_ptr<ConflictingPartsSubController>>& ConflictRows() const
    {
        return m_conflictRows;
    }

    void Dispose();

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void SetUIVisible(bool visible);
    void OnSetPresetIndex(std::uint32_t presetIndex, const std::function<void()>& onSetIndex);
    void UpdateAvatarData(std::int32_t presetIndex, const Engine::Texture2D* image, std::function<void()> onSuccess,
                          std::function<void()> onFailure);
    void ShowModifiedAvatar();
    void LoadCamera();
    void ReleaseCamera();
    [[nodiscard]] Engine::Awaitable<bool> ShowPartPrompt(const std::vector<std::string>& conflictingParts);
    void ClosePartPrompt(bool accepted);
    void SetSaving(bool saving);

    Core::ChList _subscriptions;
    Core::ChList m_inventoryListener; // removed once the tree is built
    std::optional<PlayerAvatar> _originalAvatar;
    std::optional<PlayerAvatar> _modifiedAvatar;
    std::shared_ptr<Boot::Content::IAssetList> _cameraAssetList;
    std::shared_ptr<Map::ICameraInstance> _cameraInstance;
    // Whether the camera's tags are there: the camera moves only once they are.
    bool m_cameraStateTagsLoaded = false;
    std::vector<std::shared_ptr<PlayerProfileCategorySubController>> _categories;
    std::shared_ptr<const AvatarEditorElements> _editorElements;
    int _activePresetIndex = -1;
    // The active slot of the last profile record, which a save uses until a slot is chosen here.
    std::optional<std::uint32_t> m_profilePresetIndex;
    bool _controllersInitialized = false;
    bool _hasBadgeCache = false;
    // Counts the profile's openings: a camera load that completes after its opening closed is disposed at once.
    std::uint64_t m_opening = 0;
    bool _open = false;
    std::optional<Engine::AwaitableSource<bool>> m_promptAnswer;
    std::vector<std::shared_ptr<ConflictingPartsSubController>> m_conflictRows;
    Engine::RandomSource _random;
    // The part colours of the refresh of the whole tree under way; the last read of any other call.
    std::optional<PlayerProfileControllerHelper::PartColors> m_refreshPartColors;
    PlayerProfileControllerHelper::PartColors m_partColors;
    ConflictSearch m_conflictSearch;

    std::shared_ptr<UI::Framework::RectElement> _sliderEditorRect;
    std::shared_ptr<UI::Framework::RectElement> _partEditorRect;
    std::shared_ptr<UI::Framework::RectElement> _colorEditorRect;
    std::shared_ptr<UI::Framework::RectElement> _weaponSelectorRect;
    std::shared_ptr<UI::Framework::ModelElement> _playerAvatarModel;
    std::shared_ptr<UI::Framework::RectElement> _partPromptRect;
    std::shared_ptr<UI::Framework::ButtonGroupElement> _weaponSelectButtonGroup;
    std::shared_ptr<UI::Framework::ButtonGroupElement> _categoryButtonGroup;
    std::shared_ptr<UI::Framework::ListElement> _colorPickerList;
    std::shared_ptr<UI::Framework::ListElement> _partPickerList;
    std::shared_ptr<UI::Framework::ListElement> _categoryList;
    std::shared_ptr<UI::Framework::ListElement> _categoryGroupList;
    std::shared_ptr<UI::Framework::ListElement> _partConflictList;
    std::shared_ptr<UI::Framework::SliderElement> _sliderElement;
    std::shared_ptr<UI::Framework::AudioElement> _audioElement;
    std::shared_ptr<UI::Framework::RectElement> _canvasRect;
    std::shared_ptr<UI::Framework::ButtonElement> _randomButton;
    std::shared_ptr<UI::Framework::ButtonElement> _doneButton;
    std::shared_ptr<UI::Framework::ButtonElement> _discardButton;
    std::shared_ptr<UI::Framework::ButtonElement> _acceptPartButton;
    std::shared_ptr<UI::Framework::ButtonElement> _cancelPartButton;
    std::shared_ptr<UI::Framework::GameObjectElement> _portraitCamLighting;
    std::shared_ptr<UI::Framework::GameObjectElement> _sceneLighting;
    std::shared_ptr<UI::Framework::CameraElement> _portraitCamera;
    std::shared_ptr<UI::Framework::VFXElement> _nueVFX;
    std::shared_ptr<UI::Framework::ButtonElement> _weaponSelectorNoneButton;
    std::shared_ptr<UI::Framework::ButtonElement> _weaponSelectorBothButton;
    std::shared_ptr<UI::Framework::ButtonElement> _weaponSelectorMeleeButton;
    std::shared_ptr<UI::Framework::ButtonElement> _weaponSelectorRangedButton;

    // Expires with the controller: what element actions, server answers and pending steps check.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

inline constexpr UI::Framework::ControllerRegistrar kPlayerProfileAvatarControllerRow =
    UI::Framework::ControllerRegistrar::Of<PlayerProfileAvatarController>(
        "Ruvadi.Scripts.UI.PlayerProfile.PlayerProfileAvatarController");

} // namespace Ruvadi::Social::Profile
