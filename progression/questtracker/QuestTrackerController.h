#pragma once
// The quest tracker "QuestTracker_Controller": an overlay of the map screen with two tabs. The quests tab holds
// three expandable lists (quests ready to collect, the current mission of every active campaign, the spawn quests
// accepted from quest givers); the campaign tab a carousel of the active campaigns, the selected campaign's visible
// chapters and the selected chapter's missions. From a row the player claims a finished quest (the quest giver
// manager's claim or the campaign's task node), removes a spawn quest after a confirmation, or goes to the map.
//
// Made once by the UI manager, it lives for the whole run. It opens on EvtOpenQuestTracker or a "map" opening whose
// contextual data ask for it ({"mapoverlay": "questtracker"}, {"questtracker": "campaignlist"} for the campaign
// tab), and closes on EvtCloseQuestTracker and every other "map" opening; both only while "map" is the screen. The
// lists are rebuilt on EvtCampaignDataReadyToUse, on the inventory update that follows a changed quest giver or
// campaign progress record, on the tab buttons, after a claim and after a removal; opening rebuilds nothing.
// Rows and lists that a rebuild or a logout drops are disposed. Log group "ui.quest_tracker_controller"; main
// thread only.
//
//     auto& tracker = dynamic_cast<QuestTrackerController&>(*ui.GetController(QuestTrackerController::CONTROLLER_ID));
//     tracker.QuestLists()[0]->Rows()[0]->OnClickAreaFull();   // claims the first quest ready to collect

#include "core/ChList.h"
#include "progression/api/CampaignReference.h"
#include "progression/questtracker/QuestListItemSubController.h"
#include "progression/questtracker/QuestListSubController.h"
#include "progression/questtracker/QuestUIDataWrapper.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class RewardBoxItemProto;
}

namespace Ruvadi::Protos::Inventory
{
class MissionProgress;
}

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class TabViewElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{
class RewardListItemSubController;
}

namespace Ruvadi::Progression::Campaign
{
class CampaignChapterListSubController;
class CampaignDotListSubController;
} // namespace Ruvadi::Progression::Campaign

namespace Ruvadi::Progression::QuestTracker
{

class QuestTrackerController final : public UI::Framework::BaseController
{
public:
    using SourceKind = QuestUIDataWrapper::SourceKind;
    using QuestMap = std::map<SourceKind, std::vector<QuestUIDataWrapperPtr>>;

    static constexpr const char* CONTROLLER_ID = "QuestTracker_Controller";
    static constexpr const char* kLogGroup = "ui.quest_tracker_controller";
    // The order of the quests tab's lists; None is the key of the ready-to-collect list.
    static constexpr std::array<SourceKind, 3> sortedEncounterSourceType = {SourceKind::None, SourceKind::Campaign,
                                                                            SourceKind::Spawn};
    static constexpr int DEFAULT_IDX = 0;
    static constexpr int MISSIONS_QUEST_TAB_IDX = 0;
    static constexpr int CAMPAIGN_QUEST_TAB_IDX = 1;
    static constexpr unsigned MIN_VISIBLE_ARROW_CAMPAIGN_COUNT = 1;
    static constexpr const char* QUEST_LIST_SUB_CONTROLLER_ID = "qt_list_quests.quest_list_item_";
    static constexpr const char* CAMPAIGN_MISSION_LIST_SUB_CONTROLLER_ID =
        "qt_list_campaign_missions.campaign_mission_list_item_";
    static constexpr const char* CAMPAIGN_CHAPTER_LIST_SUB_CONTROLLER_ID =
        "qt_list_campaign_chapters.campaign_chapter_list_item_";
    static constexpr const char* CAMPAIGN_LIST_SUB_CONTROLLER_ID = "qt_list_campaigns.campaign_list_item_";
    static constexpr const char* ANIMATOR_SHOW_PARAM = "Show";
    static constexpr const char* ANIMATOR_HIDE_PARAM = "Hide";
    static constexpr const char* ANIMATOR_DELETE_POPUP_PARAM = "DeletePopup";
    static constexpr const char* HIDE_NOTIFICATION = "missions-hide";
    static constexpr const char* DELETE_HIDE_NOTIFICATION = "missions-delete-hide";
    static constexpr const char* QUEST_TO_REMOVE_ID = "quest_to_remove";

    // What a claim or a removal answered, for the road and the tests: the call ("claim", "remove"), the quest, the
    // status (nothing when the call failed without a reply), and the claimed items.
    struct Answer
    {
        std::string Call;
        std::string QuestId;
        std::optional<Protos::StatusCode> Status;
        std::vector<Protos::Rpc::AwardedItemProto> Rewards;
    };
    using AnswerObserver = std::function<void(const Answer&)>;
    // Told after every rebuild of the quest lists.
    using RebuildObserver = std::function<void()>;

    QuestTrackerController();
    ~QuestTrackerController() override;
    QuestTrackerController(const QuestTrackerController&) = delete;
    QuestTrackerController& operator=(const QuestTrackerController&) = delete;

    void SetAnswerObserver(AnswerObserver observer) { m_answerObserver = std::move(observer); }
    void SetRebuildObserver(RebuildObserver observer) { m_rebuildObserver = std::move(observer); }

    // Opening and closing.
    void OpenQuestTracker();
    void CloseQuestTracker(bool updateContextualData);
    void OnHideComplete();
    void OnMissionDeleteHideComplete();
    void OnQuestTrackerPressed();
    void OnBackPressed();
    void OnSystemBackPressed();

    // The lists.
    [[nodiscard]] QuestMap QuestItemToMap();
    void UpdateQuestList();
    void UpdateCampaignTab(bool resetSelection);
    void SelectCampaignIdx(int newCampaignIdx);
    void SelectChapterIdx(int newChapterIdx);
    void OnPreviousCampaign();
    void OnNextCampaign();

    // The rows' three callbacks.
    void ShowRemoveQuestConfirmationPopup(const QuestUIDataWrapperPtr& quest);
    void OnRewardPreview(const QuestUIDataWrapperPtr& quest);
    void OnClaimRewards(const QuestUIDataWrapperPtr& quest);
    void RemoveQuest(const std::string& questId);

    [[nodiscard]] bool IsQuestTrackerOpen() const { return _isQuestTrackerOpen; }
    [[nodiscard]] const QuestMap& CurrentQuestMap() const { return _questMap; }
    [[nodiscard]] const std::vector<std::shared_ptr<QuestListSubController>>& QuestLists() const
    {
        return _questSubControllers;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<QuestListItemSubController>>& CampaignMissionRows() const
    {
        return _campaignQuestSubControllers;
    }
    [[nodiscard]] std::size_t CampaignChapterRowCount() const { return _campaignChapterSubControllers.size(); }
    [[nodiscard]] std::size_t CampaignDotCount() const { return _campaignSubControllers.size(); }
    [[nodiscard]] int SelectedCampaignIdx() const { return _selectedCampaignIdx; }
    [[nodiscard]] int SelectedChapterIdx() const { return _selectedChapterIdx; }
    [[nodiscard]] const std::string& SelectedCampaignId() const { return _selectedCampaignId; }
    [[nodiscard]] const std::string& QuestToRemove() const { return _questToRemove; }
    [[nodiscard]] QuestListItemSubController* QuestToRemoveRow() const
    {
        return _questToRemoveListItemSubController.get();
    }
    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *m_parentRect; }
    [[nodiscard]] UI::Framework::RectElement& RewardPreviewRect() const { return *m_rewardPreviewRect; }
    [[nodiscard]] UI::Framework::RectElement& RemoveConfirmationRect() const { return *m_questRemoveConfirmationRect; }
    [[nodiscard]] UI::Framework::RectElement& LockedCampaignRect() const { return *m_lockedCampaignRect; }
    [[nodiscard]] UI::Framework::TextElement& CampaignTitleText() const { return *m_campaignTitleText; }
    [[nodiscard]] UI::Framework::ButtonElement& PrevCampaignButton() const { return *m_prevCampaignBtn; }
    [[nodiscard]] UI::Framework::ButtonElement& NextCampaignButton() const { return *m_nextCampaignBtn; }
    [[nodiscard]] UI::Framework::ButtonElement& ConfirmRemoveButton() const { return *m_confirmQuestRemoveButton; }
    [[nodiscard]] UI::Framework::ButtonElement& CampaignTabButton() const { return *m_campaignTabButton; }
    [[nodiscard]] UI::Framework::ButtonElement& QuestsTabButton() const { return *m_questTabButton; }
    [[nodiscard]] UI::Framework::TabViewElement& TabView() const { return *m_questCategoryTabView; }
    [[nodiscard]] UI::Framework::AnimatorElement& TransitionAnimator() const { return *m_transitionAnimator; }
    [[nodiscard]] std::size_t RewardPreviewRowCount() const { return _rewardListItemSubControllers.size(); }

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

private:
    [[nodiscard]] QuestUIDataWrapperPtr CreateCampaignQuestUIDataWrapper(const std::string& campaignId, int chapterIdx,
                                                                         int missionIdx, int difficultyIdx) const;
    [[nodiscard]] std::shared_ptr<const CampaignInfoObject>
    CreateCampaignInfoObject(const std::string& campaignId, int chapterIdx, int missionIdx, int difficultyIdx,
                             const Protos::Inventory::MissionProgress* missionProgress) const;
    static void AddQuestUIObjectToMap(QuestMap& questMap, SourceKind sourceType, QuestUIDataWrapperPtr quest);
    void UpdateCampaignList();
    void UpdateCampaignChapterList();
    void UpdateCampaignMissionList();
    void UpdateCampaignBannerUI();
    void PopulateRewards(const std::vector<Protos::Gmt::RewardBoxItemProto>& rewardProtos);
    void PresentRewards(std::vector<Protos::Rpc::RewardBoxResultsProto> rewards) const;
    void SendQuestTrackerOpenedTrigger() const;
    void SendQuestTrackerClosedTrigger() const;
    void SendQuestTrackerScreenTrigger(bool opened) const;
    void OnScreenOpened();
    void OnInventoryUpdated();
    void OnCampaignDataReadyToUse();
    void OnLogout();
    void RefreshCampaignReferences();
    [[nodiscard]] QuestListItemSubController& QuestToRemoveListItem();
    void SetDeletePopup(bool shown);
    void Report(Answer answer) const;
    void ActivateQuestGiverTrigger(int type, const std::string& questId) const;

    QuestMap _questMap;
    std::map<SourceKind, int> _readyToCollectQuestCountMap;
    std::vector<std::shared_ptr<QuestListSubController>> _questSubControllers;
    std::vector<std::shared_ptr<QuestListItemSubController>> _campaignQuestSubControllers;
    std::vector<std::shared_ptr<Campaign::CampaignChapterListSubController>> _campaignChapterSubControllers;
    std::vector<std::shared_ptr<Campaign::CampaignDotListSubController>> _campaignSubControllers;
    std::vector<std::shared_ptr<UI::Screens::RewardListItemSubController>> _rewardListItemSubControllers;
    std::vector<CampaignReference> _availableCampaignReferenceList;
    std::string _selectedCampaignId;
    int _selectedCampaignIdx = DEFAULT_IDX;
    int _selectedChapterIdx = DEFAULT_IDX;
    int _selectedDifficultyIdx = DEFAULT_IDX;
    bool _isNeedUpdate = false;
    bool _isCampaignNeedUpdate = false;
    bool _isQuestTrackerOpen = false;
    bool _updateContextualDataOnClose = false;
    std::string _questToRemove;
    std::shared_ptr<QuestListItemSubController> _questToRemoveListItemSubController;
    QuestRowActionsPtr m_rowActions;
    int _showHash = 0;
    int _hideHash = 0;
    int _deletePopupHash = 0;

    std::shared_ptr<UI::Framework::AnimatorElement> m_transitionAnimator;
    std::shared_ptr<UI::Framework::RectElement> m_parentRect;
    std::shared_ptr<UI::Framework::RectElement> m_rewardPreviewRect;
    std::shared_ptr<UI::Framework::RectElement> m_questRemoveConfirmationRect;
    std::shared_ptr<UI::Framework::RectElement> m_lockedCampaignRect;
    std::shared_ptr<UI::Framework::TextElement> m_campaignTitleText;
    std::shared_ptr<UI::Framework::ImageElement> m_campaignBannerImageLeft;
    std::shared_ptr<UI::Framework::ImageElement> m_campaignBannerImageRight;
    std::shared_ptr<UI::Framework::ButtonElement> m_backButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_confirmQuestRemoveButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_cancelDeleteButton;
    std::shared_ptr<UI::Framework::TabViewElement> m_questCategoryTabView;
    std::shared_ptr<UI::Framework::ButtonElement> m_questTabButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_campaignTabButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_prevCampaignBtn;
    std::shared_ptr<UI::Framework::ButtonElement> m_nextCampaignBtn;
    std::shared_ptr<UI::Framework::ListElement> m_questScrollRect;
    std::shared_ptr<UI::Framework::ListElement> m_campaignMissionScrollRect;
    std::shared_ptr<UI::Framework::ListElement> m_campaignChapterScrollRect;
    std::shared_ptr<UI::Framework::ListElement> m_campaignScrollRect;
    std::shared_ptr<UI::Framework::ListElement> m_questRewardPreviewList;

    AnswerObserver m_answerObserver;
    RebuildObserver m_rebuildObserver;
    Core::ChList _ch;
    std::shared_ptr<QuestTrackerController*> m_self; // the replies' weak way back
};

inline constexpr UI::Framework::ControllerRegistrar kQuestTrackerControllerRow =
    UI::Framework::ControllerRegistrar::Of<QuestTrackerController>(
        "Ruvadi.Scripts.QuestTracker.UI.QuestTrackerController");

} // namespace Ruvadi::Progression::QuestTracker
