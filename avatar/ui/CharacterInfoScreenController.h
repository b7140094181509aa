#pragma once
// The character info screen ("charinfo", "Char_Info_Controller"): one hero of the roster in detail, with its level,
// shard progress, ability and faction icons, the locked call to action, the completion of a busy period and the
// avatar collectables its training grants, and the arrows that step to the previous or next hero of the roster
// order with wrap-around. The hero's texts and stats come from its character entry ("Character_Controller"); three
// hero models are staged by the model manager from the neighbours this controller sends. While open the screen
// holds its own camera "CharacterInfoCamera" through the camera manager.
//
// Stepping locks the arrows until all three models are ready, or for at most kArrowFallbackSeconds, after which
// they come back with a warning. The busy countdown stops when the screen closes, and the camera is released when
// the screen closes, with or without a popup over it. Made once by the UI manager; main thread only.

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "core/RepeatCall.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Content
{
class IAssetList;
}
namespace Ruvadi::Map
{
class ICameraInstance;
}
namespace Ruvadi::Progression
{
struct AvatarCollectableUIData;
}
namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
class ImageElement;
class ISubController;
class ListElement;
class RectElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework
namespace Ruvadi::Core
{
class LogGroup;
}
namespace Ruvadi::State
{
class IRosterManager;
}

namespace Ruvadi::Avatar
{
class AvatarCollectableCraftController;
}

namespace Ruvadi::Avatar::UI
{

namespace F = Ruvadi::UI::Framework;

class CharacterInfoScreenController final : public F::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "Char_Info_Controller";
    static constexpr const char* SCREEN_ID = "charinfo";
    static constexpr const char* kCameraAddress = "CharacterInfoCamera";
    static constexpr const char* kLookAtTag = "CharacterInfoLookAt";
    static constexpr const char* kRowPrefix = "chinfo_training_list.list_sub_";
    static constexpr const char* kCtaScreen = "map";
    static constexpr float kArrowFallbackSeconds = 10.0F;
    // The tiers of a training node searched for its avatar collectable.
    static constexpr int kMaxTiers = 64;

    CharacterInfoScreenController();
    ~CharacterInfoScreenController() override;
    CharacterInfoScreenController(const CharacterInfoScreenController&) = delete;
    CharacterInfoScreenController& operator=(const CharacterInfoScreenController&) = delete;

    [[nodiscard]] F::FieldElementList FieldElements() const;

    // The name of the rig type ("Child" … "Tiny"); "Medium" for a value outside the list.
    [[nodiscard]] static std::string AnimationRigTypeToTag(int rigType);
    // The neighbours of index i in a list of keys: the previous and next key with wrap-around; for an index
    // outside the list, the last and the first key; empty keys for an empty list.
    [[nodiscard]] static std::pair<std::string, std::string> Neighbours(const std::vector<std::string>& keys, int i);

    void UpdateCharacter(const std::string& key);
    void OnNextClicked(bool isLeft);
    void ToggleCharacterSwitching(bool locked);
    void ShowPopup();
    void OnPopupClosed();
    void OnPopupHidden();
    void OnRankClicked();
    void OnBackClicked();
    void OnHideComplete();
    void OnScreenOpened();
    void OnScreenClosed();
    void ShowCraftPopup(const Progression::AvatarCollectableUIData& data);
    void OnGearCrafted();
    void DismissGearPopup();
    void OnBusyCTAClicked();
    void OnBusyCompleteCTAClicked();
    void SetEquipableLocs(const std::string& equipableId, int tierIdx);
    // The arrows' lock, counted in frames' time while it is on.
    Core::RepeatCall OnArrowsLockedUpdate(float dt);
    // The busy countdown, once a frame while the shown hero is busy.
    Core::RepeatCall OnUpdate(float dt);
    // Releases the subscriptions, the countdown and the camera.
    void Finalise();

    [[nodiscard]] const std::string& SelectedCharacterKey() const { return _selectedCharacterKey; }
    [[nodiscard]] int RosterListIndex() const { return _rosterListIndex; }
    [[nodiscard]] const std::vector<std::string>& RosterList() const { return _rosterList; }
    [[nodiscard]] bool Unlocked() const { return _unlocked; }
    [[nodiscard]] bool CountdownRunning() const { return m_countdownRunning; }
    [[nodiscard]] bool ArrowsLocked() const { return m_arrowsLocked; }
    [[nodiscard]] bool CameraHeld() const { return _cameraInstance != nullptr || _cameraAssetList != nullptr; }
    [[nodiscard]] const std::string& CtaScreen() const { return _ctaScreen; }
    [[nodiscard]] std::size_t AvatarItemRowCount() const { return _avatarItemSubControllers.size(); }
    // The avatar item list's row at index (null past the end).
    [[nodiscard]] const F::ISubController* AvatarItemRowAt(std::size_t index) const
    {
        return index < _avatarItemSubControllers.size() ? _avatarItemSubControllers[index].Row.get() : nullptr;
    }
    // The last neighbours sent.
    [[nodiscard]] const std::pair<std::string, std::string>& ShownNeighbours() const { return m_neighbours; }

    [[nodiscard]] F::TextElement& Text(const std::string& id) const;
    [[nodiscard]] F::RectElement& Rect(const std::string& id) const;
    [[nodiscard]] F::ButtonElement& Button(const std::string& id) const;
    [[nodiscard]] F::ImageElement& Image(const std::string& id) const;
    [[nodiscard]] F::AnimatorElement& ScreenAnimator() const { return *m_screenAnimator; }
    [[nodiscard]] F::AnimatorElement& BadgeAnimator() const { return *m_badgeAnimator; }
    [[nodiscard]] F::ListElement& TrainingList() const { return *m_trainingList; }
    // The craft popup the screen owns (null before it is made).
    [[nodiscard]] Avatar::AvatarCollectableCraftController* CraftPopup() const
    {
        return _avatarCollectableCraftController.get();
    }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    struct Elements;

    // The screen's own flow lines (the hide and the gear stats' dismissal), apart from the class's errors.
    const Core::LogGroup& m_log = Core::LogGroup::Create("ui.character_info_controller", Core::LogLevel::Error);
    struct AvatarItemRow
    {
        std::shared_ptr<F::ISubController> Row;
        std::function<void(const std::string& heroId, const std::string& nodeId, int tier)> Retarget;
    };

    // The constructor's steps, in its order.
    // The rectangles, texts, images and tweens of the screen, each with its first state.
    void MakeFieldElements();
    // The buttons with their actions.
    void MakeButtons();
    // The training and rank lists and the two animators, with the screen animator's notifications bound.
    void MakeListsAndAnimators();
    // The gear stats popup (when the shared screen parts are installed) and the craft popup.
    void MakePopups();
    // The screen opening, closing and the system back press.
    void SubscribeToScreenEvents();
    // The shown hero's character, shards, current character and the roster order.
    void SubscribeToHeroUpdates();
    // The training closing and the hero models' loads, which bring back the arrows and aim the camera.
    void SubscribeToModelAndTrainingEvents();

    [[nodiscard]] static bool IsCurrentScreen();
    void SetLockedState(bool unlocked);
    // The hero's shards against the next level's requirement: the text and the bar.
    void ShowShards(const State::IRosterManager& roster, const std::string& key);
    void SetAvailability();
    void StopCountdown();
    void GetCharacterLevelRewards();
    void TurnOffAllRects();
    void ReleaseCamera();
    void OnCurrentCharacter(const std::string& key);
    void OnCameraLoaded();

    std::unique_ptr<Elements> _elements;
    std::shared_ptr<F::AnimatorElement> m_screenAnimator;
    std::shared_ptr<F::AnimatorElement> m_badgeAnimator;
    std::shared_ptr<F::ListElement> m_trainingList;
    std::shared_ptr<F::ListElement> m_ranksList;

    std::string _selectedCharacterKey;
    bool _unlocked = false;
    const Protos::Inventory::PlayerCharacter* _playerCharacter = nullptr;
    Protos::Inventory::AvailabilityStatus _availability;
    std::vector<std::string> _rosterList;
    int _rosterListIndex = -1;
    std::string _ctaScreen;
    std::pair<std::string, std::string> m_neighbours;
    std::shared_ptr<Boot::Content::IAssetList> _cameraAssetList;
    std::shared_ptr<Map::ICameraInstance> _cameraInstance;
    std::unique_ptr<Avatar::AvatarCollectableCraftController> _avatarCollectableCraftController;
    std::vector<AvatarItemRow> _avatarItemSubControllers;
    bool m_countdownRunning = false;
    bool m_arrowsLocked = false;
    float m_arrowsLockedFor = 0.0F;
    Core::ChList _ch;
};

inline constexpr F::ControllerRegistrar kCharacterInfoScreenControllerRow =
    F::ControllerRegistrar::Of<CharacterInfoScreenController>("Ruvadi.Avatar.UI.CharacterInfoScreenController");

} // namespace Ruvadi::Avatar::UI
