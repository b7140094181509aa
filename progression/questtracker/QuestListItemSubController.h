#pragma once
// One row of the quest tracker: a spawn quest, a campaign mission or an empty slot. From its QuestUIDataWrapper it
// shows a progress bar with "{0}/{1}", a locked mission with its player-level requirement, a mission to activate
// (pulsing), a quest in progress, a finished quest whose rewards wait to be collected, a finished and collected
// mission, or the empty slot's text. Its five taps claim, activate or start a campaign mission, send the player to
// the map to work on a task, replay an intro cinematic, ask for a removal or a reward preview; the three that need
// the tracker go through QuestRowActions. It registers with the badge system and tells the trigger bus of its
// task's progress and completion once per change. Its elements are the row id followed by the control suffixes
// (".txt_progress", ".btn_click_area_full", ...), made under the parent controller's id. Owned by the tracker or a
// quest list, always in a shared pointer (the badge system keeps a weak share); main thread only.
//
//     auto row = std::make_shared<QuestListItemSubController>(
//         "qt_list_quests.quest_list_item_2.list_quest_sublist.sub_0", "QuestTracker_Controller", quest, actions,
//         QuestRowKind::Quest, QuestRowScreen::QuestsTab);
//     row->View().ClickAreaFull->Data()._actionClick();   // a tap on a finished quest claims it

#include "core/ChList.h"
#include "progression/questtracker/QuestUIDataWrapper.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
class ElementBase;
class ImageElement;
class RectElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::QuestTracker
{

// What a row hands to its owner: the removal request, the reward preview and the claim. One set per owner, shared
// by all its rows; a row tells a new set from the one it holds by identity. Any of the three may be empty.
struct QuestRowActions
{
    std::function<void(const QuestUIDataWrapperPtr&)> OnRemoveQuest;
    std::function<void(const QuestUIDataWrapperPtr&)> OnRewardPreview;
    std::function<void(const QuestUIDataWrapperPtr&)> OnClaimReward;
};
using QuestRowActionsPtr = std::shared_ptr<const QuestRowActions>;

// Whether the row shows a quest or an empty slot of its list.
enum class QuestRowKind
{
    Quest,
    EmptySlot,
};

// The tab the row is on: the campaign tab shows a mission's type icon where the quests tab shows the campaign's.
enum class QuestRowScreen
{
    QuestsTab,
    CampaignTab,
};

class QuestListItemSubController final : public UI::Framework::BaseSubController,
                                         public UI::Screens::IBadgeableController,
                                         public std::enable_shared_from_this<QuestListItemSubController>
{
public:
    static constexpr const char* kLogGroup = "ui.quest_list_item_sub_controller";
    static constexpr const char* GRADIENT_COLOR2_CONTEXT = "gradient_color2";
    static constexpr const char* ANIMATOR_SHOW_PARAM = "Show";
    static constexpr const char* ANIMATOR_HIDE_PARAM = "Hide";
    static constexpr const char* kSpawnBadgeFeature = "SPAWN";
    // "{0}/{1}" as the text tables write it: the progress and the threshold as the key's two number tokens.
    static constexpr const char* kProgressTextKey = "UI.QuestTracker.ProgressText";
    static constexpr const char* kCampaignBadgeFeature = "CAMPAIGN";
    // The header's font materials: a quest ready to collect, and every other.
    static constexpr const char* kCollectHeaderMaterial = "Zuume-SemiBoldItalic Default";
    static constexpr const char* kDefaultHeaderMaterial = "Zuume-SemiBoldItalic Black Shadow";

    // The row's elements, by the suffix of their control.
    struct Elements
    {
        std::shared_ptr<UI::Framework::RectElement> ParentRect;                   // ".rect_parent"
        std::shared_ptr<UI::Framework::RectElement> DefaultSlotRect;              // ".rect_quest_slot"
        std::shared_ptr<UI::Framework::RectElement> EmptySlotRect;                // ".rect_empty_slot"
        std::shared_ptr<UI::Framework::RectElement> DetailsRect;                  // ".rect_details"
        std::shared_ptr<UI::Framework::RectElement> ActivateMissionRect;          // ".rect_activate_mission"
        std::shared_ptr<UI::Framework::RectElement> CollectQuestRect;             // ".rect_collect"
        std::shared_ptr<UI::Framework::RectElement> ActiveQuestRect;              // ".rect_quest_active"
        std::shared_ptr<UI::Framework::RectElement> LockedQuestRect;              // ".rect_quest_locked"
        std::shared_ptr<UI::Framework::RectElement> ReplayCinematicRect;          // ".rect_replay_quest"
        std::shared_ptr<UI::Framework::RectElement> LockedQuestPlate;             // ".rect_slot_plate_locked"
        std::shared_ptr<UI::Framework::RectElement> ProgressBarRect;              // ".rect_progress_bar"
        std::shared_ptr<UI::Framework::RectElement> BadgeRect;                    // ".rect_badge"
        std::shared_ptr<UI::Framework::RectElement> SlotPlateAlly;                // ".rect_slot_plate_ally"
        std::shared_ptr<UI::Framework::RectElement> SlotPlateMission;             // ".rect_slot_plate_mission"
        std::shared_ptr<UI::Framework::RectElement> SlotPlateComplete;            // ".rect_slot_plate_complete"
        std::shared_ptr<UI::Framework::RectElement> SlotPlateClaimed;             // ".rect_slot_plate_claimed"
        std::shared_ptr<UI::Framework::RectElement> RemoveQuestRect;              // ".rect_remove_quest"
        std::shared_ptr<UI::Framework::RectElement> PlateDarkenedOverlay;         // ".rect_darken_full_area"
        std::shared_ptr<UI::Framework::ImageElement> QuestSrcIcon;                // ".img_quest_src_icon"
        std::shared_ptr<UI::Framework::ImageElement> CampaignSrcIcon;             // ".img_campaign_src_icon"
        std::shared_ptr<UI::Framework::ImageElement> QuestSrcLockedOverlay;       // ".img_quest_src_icon_locked"
        std::shared_ptr<UI::Framework::ImageElement> QuestSrcNamePlate;           // ".img_quest_src_name_plate"
        std::shared_ptr<UI::Framework::ImageElement> QuestSubcatIcon;             // ".img_quest_subcat_icon"
        std::shared_ptr<UI::Framework::ImageElement> ProgressFill;                // ".img_progress_fill"
        std::shared_ptr<UI::Framework::ImageElement> ActivateMissionOverlay;      // ".img_quest_src_icon_activate"
        std::shared_ptr<UI::Framework::ImageElement> PlateMissionRegular;         // ".img_slot_plate_mission_regular"
        std::shared_ptr<UI::Framework::ImageElement> PlateMissionShiny;           // ".img_slot_plate_mission_shiny"
        std::shared_ptr<UI::Framework::ImageElement> QuestSrcCompletedOverlay;    // ".img_quest_src_icon_completed"
        std::shared_ptr<UI::Framework::ImageElement> PlateMissionNew;             // ".img_slot_plate_mission_new"
        std::shared_ptr<UI::Framework::TweenElement> NewMissionPulseTween;        // ".tween_new_mission_pulse"
        std::shared_ptr<UI::Framework::TweenElement> ProgressFillGradientTween;   // ".tween_progress_fill_gradient"
        std::shared_ptr<UI::Framework::AnimatorElement> TransitionAnimator;       // ".transition_animator"
        std::shared_ptr<UI::Framework::TextElement> HeaderText;                   // ".txt_header"
        std::shared_ptr<UI::Framework::TextElement> QuestSrcName;                 // ".txt_quest_src_name"
        std::shared_ptr<UI::Framework::TextElement> CampaignInfoText;             // ".txt_campaign_info"
        std::shared_ptr<UI::Framework::TextElement> Description;                  // ".txt_description"
        std::shared_ptr<UI::Framework::TextElement> EncounterTypeDescription;     // ".txt_encounter_type_description"
        std::shared_ptr<UI::Framework::TextElement> ProgressText;                 // ".txt_progress"
        std::shared_ptr<UI::Framework::TextElement> CollectRewardsText;           // ".txt_reward_collect"
        std::shared_ptr<UI::Framework::TextElement> EmptyQuestText;               // ".txt_quest_empty"
        std::shared_ptr<UI::Framework::TextElement> LockedQuestReqText;           // ".txt_requirement"
        std::shared_ptr<UI::Framework::TextElement> LockedCompletedParentReqText; // ".txt_complete_parent_requirement"
        std::shared_ptr<UI::Framework::TextElement> CompletedText;                // ".txt_completed"
        std::shared_ptr<UI::Framework::ButtonElement> RewardPreviewButton;        // ".btn_reward_preview"
        std::shared_ptr<UI::Framework::ButtonElement> ReplayCinematicButton;      // ".btn_replay_cinematic"
        std::shared_ptr<UI::Framework::ButtonElement> ClickAreaPartial;           // ".btn_click_area_partial"
        std::shared_ptr<UI::Framework::ButtonElement> ClickAreaFull;              // ".btn_click_area_full"
        std::shared_ptr<UI::Framework::ButtonElement> RemoveQuestButton;          // ".btn_remove_quest"
    };

    QuestListItemSubController(std::string id, const std::string& parentControllerId, QuestUIDataWrapperPtr quest,
                               QuestRowActionsPtr actions, QuestRowKind kind, QuestRowScreen screen);
    ~QuestListItemSubController() override;
    QuestListItemSubController(const QuestListItemSubController&) = delete;
    QuestListItemSubController& operator=(const QuestListItemSubController&) = delete;

    // The lists' data update: a new wrapper registers the row with the badge system; the row renders again when
    // the wrapper, the actions or the kind changed.
    void UpdateQuestListItemSubControllerData(QuestUIDataWrapperPtr quest, QuestRowActionsPtr actions,
                                              QuestRowKind kind, QuestRowScreen screen);
    // The removal confirmation's update: shows the quest as removable unless it is a campaign quest.
    void UpdateQuestListItem(QuestUIDataWrapperPtr quest);
    void HideRemoveQuestButton(bool hide);
    void ShowTransition();
    void HideTransition();
    // Renders the row from its wrapper.
    void UpdateUI();

    void SetBadgeStatus(bool status) override;
    // "SPAWN" or "CAMPAIGN" by the quest's source; nothing for other sources.
    [[nodiscard]] std::optional<std::string> GetCurrentFeatureBadge() const;
    void ClearBadge();

    // The taps.
    void OnRewardPreview();
    void OnReplayCinematic();
    void OnClickAreaPartial();
    void OnClickAreaFull();
    void RemoveQuest();

    // Drops the wrapper and the subscriptions; the row shows nothing more and its taps do nothing. Its elements leave
    // the parent's table, for a list that republishes its rows at once.
    void Dispose() override;
    // The same, but the elements stay listed: at a logout, when the views that show them go with their scene.
    void Retire();

    [[nodiscard]] const Elements& View() const { return m_view; }
    [[nodiscard]] const QuestUIDataWrapperPtr& Quest() const { return _questUIDataWrapper; }
    [[nodiscard]] bool IsEmpty() const { return _isEmpty; }
    [[nodiscard]] bool IsQuestComplete() const { return _isQuestComplete; }
    [[nodiscard]] bool IsQuestRewardClaimed() const { return _isQuestRewardClaimed; }
    [[nodiscard]] bool IsRemovable() const { return _isRemovable; }
    [[nodiscard]] bool IsShowActivateButton() const { return _isShowActivateButton; }

    // The badge id of a campaign mission: "{campaign};{chapter};{mission};{difficulty}".
    [[nodiscard]] static std::string CampaignBadgeId(const CampaignInfoObject& campaign);

private:
    // What the last task trigger reported, so that an unchanged task is not reported again.
    struct ReportedTask
    {
        std::string TaskId;
        int Progress = 0;
        QuestUIDataWrapper::SourceKind Source{};
        bool Complete = false;
        friend bool operator==(const ReportedTask&, const ReportedTask&) = default;
    };

    void RegisterBadge();
    void Release(bool unlistElements);
    // Renders a campaign quest; gives whether the mission is done and has a replayable intro, or nothing when the
    // rendering stops early.
    struct Outcome
    {
        bool Done = false;
        bool Replay = false;
    };
    [[nodiscard]] std::optional<Outcome> UpdateCampaignQuest(const CampaignInfoObject& campaign);
    [[nodiscard]] std::optional<Outcome> UpdateSpawnQuest();
    void ShowState(Outcome outcome);
    void DealWithTriggers();
    void SetNewMissionPulse(bool play);
    void SetProgressFillGradient();

    template <typename E> std::shared_ptr<E> Keep(std::shared_ptr<E> element);

    Elements m_view;
    std::vector<std::shared_ptr<UI::Framework::ElementBase>> m_elements; // every element above, for Dispose
    QuestUIDataWrapperPtr _questUIDataWrapper;
    QuestRowActionsPtr m_actions;
    Core::ChList _chList;
    int _showHash = 0;
    int _hideHash = 0;
    std::optional<ReportedTask> m_reportedTask;
    std::shared_ptr<QuestListItemSubController*> m_self; // the taps' and callbacks' weak hold on the row

    bool _isEmpty = false;
    bool _isCampaignScreen = false;
    bool _isQuestComplete = false;
    bool _isQuestRewardClaimed = false;
    bool _isRemovable = false;
    bool _isShowActivateButton = false;
    bool _isPlayerExperienceQueueRunning = false;
    bool m_disposed = false;
};

} // namespace Ruvadi::Progression::QuestTracker
