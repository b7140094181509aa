#pragma once
// The villain spawn overview: the modal before a fight at an encounter spawn whose combat asks for confirmation. It
// shows the player's avatar facing the enemy, the enemy's name and level, where the crime happens and its kind, the
// spawn's rewards, an open quest such a fight would advance, and the entry cost. Go starts the encounter, only while
// the player is near the spawn (the distance gate of MapEntityScreenController) and can afford the cost; close
// returns to the map. Affordability and distance are conveniences for the player: the server decides.
//
// Road of one overview: EvtVillainSpawnSelected (from the map screen) fills and shows it and sets the animator's
// "Show"; the animator's "crime-opened" sends EvtVillainSpawnOpened. Go or close set "Hide"; "crime-hide" then starts
// the encounter through IEncounterManager (go), or closes the overview, sends EvtVillainSpawnClosed and, for a close,
// EntityStopInteraction. A spawn without an enemy character among its visuals closes at once and stops the
// interaction. An overview of a player experience queue's step that closes without its encounter (or is replaced
// by another selection) finishes the step (its FinishCallback), so the queue goes on. Presses and state go to the road
// hook (MapScreenRoadObserver): OnVillainOverviewOpened and OnVillainOverviewClosed with the spawn's id,
// OnVillainOverviewState after each fill that leaves it open and each change of the go state, OnMapScreenButton for
// each button pressed.
//
// What the view binds (each id is "VillainSpawnOverview_Controller." and the element id):
//   rects "rect_parent" (the whole modal), "rect_main", "rect_quest_details", "rect_reward_preview",
//   "rect_environment_bg"; texts "txt_enemy_name", "txt_enemy_level", "txt_pou_title", "txt_crime_type", "txt_cost",
//   "txt_quest_details", "txt_header_rewards"; images "img_cost_parent", "img_cost_currency", "img_quest_details",
//   "img_pou_icon", "icon_crime_type", "img_pou_poi"; buttons "btn_go", "btn_close", "btn_quest_giver_details",
//   "btn_reward_preview"; models "model_avatar", "model_enemy"; cameras "camera_avatar", "camera_enemy"; the list
//   "list_reward_preview" (rows "list_reward_preview.sub_<i>"); and the animator "transition_animator".
//   The animator's object is an Engine::Animator under "rect_parent" with the triggers "Show" and "Hide" and three
//   states: a looping hidden state (the first); a showing state, not looping and of a short length (a quarter of a
//   second), that "Show" enters from the hidden and hiding states, whose end (a NotifyAnimatorUIControl at
//   NormalizedTime 1) raises "crime-opened", and that "Hide" leaves; and a hiding state of the same kind that "Hide"
//   enters and whose end raises "crime-hide". Without both notifications the overview never tells the map screen
//   that it opened, and never closes nor starts the encounter. A "crime-opened" raised while hiding is ignored.
//
// Made once per run by the UI manager from the app's controller table (kVillainSpawnOverviewControllerRow). Main
// thread only.

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "engine/Color.h"
#include "map/api/EntityInteraction.h"
#include "map/api/VillainSpawnEvents.h"
#include "map/screens/MapEntityScreenController.h"
#include "state/api/EncounterSourceWrapper.h"
#include "ui/framework/manager/ControllerRegistrar.h"
#include "ui/screens/api/ISharedScreenParts.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
class CameraElement;
class ImageElement;
class ListElement;
class ModelElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Map::Screens
{

class VillainSpawnOverviewController final : public MapEntityScreenController
{
public:
    static constexpr const char* kId = "VillainSpawnOverview_Controller";
    static constexpr const char* kShowTrigger = "Show";
    static constexpr const char* kHideTrigger = "Hide";
    static constexpr const char* kOpenedNotification = "crime-opened";
    static constexpr const char* kHiddenNotification = "crime-hide";
    static constexpr const char* kNoEnemyError =
        "There is no enemies to fight with in villain spawn. Returning player to map.";
    static constexpr const char* kEnemyLevelKey = "UI.Spawn.VillainSpawn.Enemy_level_label_text";
    static constexpr const char* kLocationCrimeTypeKey = "UI.Spawn.Location_CrimeType";
    static constexpr const char* kRewardsHeaderKey = "UI.Rewards.RewardsHeader";
    static constexpr const char* kGoTextKey = "UI.Label.go_btn";

    VillainSpawnOverviewController();
    ~VillainSpawnOverviewController() override;
    VillainSpawnOverviewController(const VillainSpawnOverviewController&) = delete;
    VillainSpawnOverviewController& operator=(const VillainSpawnOverviewController&) = delete;

    // "ui.villain_spawn_overview_controller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // The elements held in fields, in the order of their table.
    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // Drops the subscriptions and the reward rows; also run by the destructor.
    void Dispose();

    // EvtVillainSpawnSelected: copies the selection, fills the overview and shows it.
    void OnVillainSpawnSelected(const EvtVillainSpawnSelected& selected);

    // What the overview holds now.
    [[nodiscard]] const std::string& EncounterId() const { return _villainSpawnEncounterId; }
    [[nodiscard]] const State::EncounterSourceWrapper& SourceWrapper() const
    {
        return _villainSpawnEncounterSourceWrapper;
    }
    [[nodiscard]] std::string SpawnId() const;
    [[nodiscard]] bool IsHiding() const { return _isHiding; }
    [[nodiscard]] bool DismissIsGo() const { return _dismissIsGo; }
    [[nodiscard]] bool QuestExists() const { return _villainSpawnQuestExists; }
    [[nodiscard]] bool Affordable() const { return m_affordable; }
    // Near and affordable: a press of go would start the encounter.
    [[nodiscard]] bool GoEnabled() const { return m_affordable && ConfirmEnabled(); }
    [[nodiscard]] const std::vector<UI::Screens::RewardListRow>& RewardRows() const
    {
        return _rewardListItemSubControllers;
    }

    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::RectElement& MainRect() const { return *_mainRect; }
    [[nodiscard]] UI::Framework::RectElement& QuestGiverDetailsRect() const { return *_questGiverDetailsRect; }
    [[nodiscard]] UI::Framework::RectElement& RewardPreviewRect() const { return *_rewardPreviewRect; }
    [[nodiscard]] UI::Framework::RectElement& EnvironmentBgParent() const { return *_environmentBgParent; }
    [[nodiscard]] UI::Framework::TextElement& EnemyNameText() const { return *_enemyNameText; }
    [[nodiscard]] UI::Framework::TextElement& EnemyLevelText() const { return *_enemyLevelText; }
    [[nodiscard]] UI::Framework::TextElement& PouTitleText() const { return *_pouTitleText; }
    [[nodiscard]] UI::Framework::TextElement& CrimeTypeText() const { return *_crimeTypeText; }
    [[nodiscard]] UI::Framework::TextElement& CostText() const { return *_costText; }
    [[nodiscard]] UI::Framework::TextElement& QuestGiverDetailsText() const { return *_questGiverDetailsText; }
    [[nodiscard]] UI::Framework::TextElement& RewardsHeaderText() const { return *_rewardsHeaderText; }
    [[nodiscard]] UI::Framework::ImageElement& CostParent() const { return *_costParent; }
    [[nodiscard]] UI::Framework::ImageElement& CostImage() const { return *_costImage; }
    [[nodiscard]] UI::Framework::ImageElement& QuestGiverPortrait() const { return *_questGiverPortrait; }
    [[nodiscard]] UI::Framework::ImageElement& PouIcon() const { return *_pouIcon; }
    [[nodiscard]] UI::Framework::ImageElement& CrimeTypeIcon() const { return *_crimeTypeIcon; }
    [[nodiscard]] UI::Framework::ImageElement& PouPoiImage() const { return *_pouPoiImage; }
    [[nodiscard]] UI::Framework::ButtonElement& GoButton() const { return *_confirmButton; }
    [[nodiscard]] UI::Framework::ButtonElement& CloseButton() const { return *_closeButton; }
    [[nodiscard]] UI::Framework::ButtonElement& QuestGiverDetailsButton() const { return *_questGiverDetailsButton; }
    [[nodiscard]] UI::Framework::ButtonElement& RewardPreviewButton() const { return *_rewardPreviewButton; }
    [[nodiscard]] UI::Framework::ModelElement& AvatarModel() const { return *_avatarModel; }
    [[nodiscard]] UI::Framework::ModelElement& EnemyModel() const { return *_enemyModel; }
    [[nodiscard]] UI::Framework::CameraElement& AvatarCamera() const { return *_avatarCameraElement; }
    [[nodiscard]] UI::Framework::CameraElement& EnemyCamera() const { return *_enemyCameraElement; }
    [[nodiscard]] UI::Framework::AnimatorElement& TransitionAnimator() const { return *_transitionAnimator; }
    [[nodiscard]] UI::Framework::ListElement& RewardPreviewList() const { return *_rewardPreviewList; }

protected:
    // Takes an encounter spawn whose encounter is a combat.
    void CheckForModalUpdate(const EntityInteraction& interaction) override;
    // Go while near: hides the overview; the encounter starts once it is hidden.
    void OnModalConfirmed() override;
    // The base's button, and the road hook told of a change of the go state.
    void SetModalConfirmation(bool status) override;

private:
    // Fills in a fixed order (the enemy's lookups after the avatar, the cost last); false when the spawn has no enemy
    // (the overview has been closed).
    bool Fill();
    void LoadAvatar();
    void FillEnemyLevel();
    bool FillEnemy();
    void FillLocation();
    void FillCrimeType();
    void FillQuestGiverDetails();
    void FillRewards();
    void FillCost();

    void OnClosePressed();
    void OnQuestGiverDetailsPressed();
    void OnRewardPreviewPressed();
    void OnShown();
    void OnHidden();
    // Back to the map without the encounter: hides and resets the overview, ends a queued step, tells the map
    // screen.
    void CloseOverview();
    // Runs the queue step's finish of an overview given up without its encounter (once; nothing without one).
    void FinishCancelledStep();
    // Forgets the encounter, turns the cameras off and unloads the models.
    void Reset();
    void ClearRewardRows();
    void ReportState();
    void ReportButton(const char* elementId) const;

    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::RectElement> _mainRect;
    std::shared_ptr<UI::Framework::RectElement> _questGiverDetailsRect;
    std::shared_ptr<UI::Framework::RectElement> _rewardPreviewRect;
    std::shared_ptr<UI::Framework::RectElement> _environmentBgParent;
    std::shared_ptr<UI::Framework::TextElement> _enemyNameText;
    std::shared_ptr<UI::Framework::TextElement> _enemyLevelText;
    std::shared_ptr<UI::Framework::TextElement> _pouTitleText;
    std::shared_ptr<UI::Framework::TextElement> _crimeTypeText;
    std::shared_ptr<UI::Framework::TextElement> _costText;
    std::shared_ptr<UI::Framework::TextElement> _questGiverDetailsText;
    std::shared_ptr<UI::Framework::TextElement> _rewardsHeaderText;
    std::shared_ptr<UI::Framework::ImageElement> _costParent;
    std::shared_ptr<UI::Framework::ImageElement> _costImage;
    std::shared_ptr<UI::Framework::ImageElement> _questGiverPortrait;
    std::shared_ptr<UI::Framework::ImageElement> _pouIcon;
    std::shared_ptr<UI::Framework::ImageElement> _crimeTypeIcon;
    std::shared_ptr<UI::Framework::ImageElement> _pouPoiImage;
    std::shared_ptr<UI::Framework::ButtonElement> _confirmButton;
    std::shared_ptr<UI::Framework::ButtonElement> _closeButton;
    std::shared_ptr<UI::Framework::ButtonElement> _questGiverDetailsButton;
    std::shared_ptr<UI::Framework::ButtonElement> _rewardPreviewButton;
    std::shared_ptr<UI::Framework::ModelElement> _avatarModel;
    std::shared_ptr<UI::Framework::ModelElement> _enemyModel;
    std::shared_ptr<UI::Framework::CameraElement> _avatarCameraElement;
    std::shared_ptr<UI::Framework::CameraElement> _enemyCameraElement;
    std::shared_ptr<UI::Framework::AnimatorElement> _transitionAnimator;
    std::shared_ptr<UI::Framework::ListElement> _rewardPreviewList;

    // The selection.
    std::string _villainSpawnEncounterId;
    State::EncounterSourceWrapper _villainSpawnEncounterSourceWrapper;
    EvtVillainSpawnSelected::EncounterCompleteCallback _onEncounterComplete;
    bool _isPlayerExperienceQueue = false;
    FinishCallback _onFinished;

    std::vector<UI::Screens::RewardListRow> _rewardListItemSubControllers;
    // The cost colours of the UI colour configuration, read once at creation; none without one.
    struct CostColors
    {
        Engine::Color Affordable;
        Engine::Color Unaffordable;
    };
    std::optional<CostColors> _colorConfig;
    bool _villainSpawnQuestExists = false;
    bool _dismissIsGo = false;
    bool _isHiding = false;
    bool m_affordable = true;
    std::string m_costCount;
    // The render textures each camera has started and not stopped, so a refill does not start them twice.
    bool m_avatarRendering = false;
    bool m_enemyRendering = false;
    // The enemy's model has been asked for and not unloaded since.
    bool m_enemyShown = false;
    // Between a fill that kept the overview open and its close: the go state is reported.
    bool _open = false;
    std::optional<bool> m_reportedGo;
    int _showHash = 0;
    int _hideHash = 0;
    Core::ChList _chList;
};

inline constexpr UI::Framework::ControllerRegistrar kVillainSpawnOverviewControllerRow =
    UI::Framework::ControllerRegistrar::Of<VillainSpawnOverviewController>(
        "Ruvadi.Map.UI.VillainSpawnOverviewController");

} // namespace Ruvadi::Map::Screens
