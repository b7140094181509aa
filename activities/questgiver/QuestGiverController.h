#pragma once
// The quest giver screen: answers EvtTriggerQuestGiver (from the encounter manager) by checking the quest against
// what the player holds and the source's quest limit, plays the giver's cinematic, and shows the offer (portrait,
// icon, name, description, reward preview). Accept, only while the player is near the giver (the distance gate of
// MapEntityScreenController), asks the quest giver manager for ADD_QUEST; a completed quest opens the quest tracker
// instead; a full list shows the map's notice. Every way that ends the visit without an accepted quest clears the
// active encounter and stops the map's interaction.
//
// What the view binds (each id is "QuestGiver_Controller." and the element id): rects "qg_rect_parent",
// "qg_rect_timer", "qg_rect_reward_preview"; images "qg_img_portrait", "qg_img_quest_icon"; texts
// "qg_txt_quest_header", "qg_txt_quest_body", "qg_txt_header_new_quest", "qg_txt_header_rewards"; the list
// "qg_list_reward_preview" (rows "qg_list_reward_preview.sub_<i>"); buttons "qg_btn_reward_preview",
// "qg_btn_accept", "qg_btn_back"; the animator "qg_animator" with the triggers "Show" and "Hide", whose hiding
// state raises "qg-hide" at its end.
//
// Made once per run by the UI manager from the app's controller table (kQuestGiverControllerRow). Main thread only.

#include "activities/RewardPreviewRows.h"
#include "activities/api/EncounterActivityEvents.h"
#include "core/ChList.h"
#include "core/LogGroup.h"
#include "map/screens/MapEntityScreenController.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Protos::Gmt
{
class QuestGiverProto;
}

namespace Ruvadi::Activities::QuestGiver
{

class QuestGiverController final : public Map::Screens::MapEntityScreenController
{
public:
    static constexpr const char* CONTROLLER_ID = "QuestGiver_Controller";
    static constexpr const char* ANIMATOR_SHOW_PARAM = "Show";
    static constexpr const char* ANIMATOR_HIDE_PARAM = "Hide";
    static constexpr const char* kHiddenNotification = "qg-hide";
    static constexpr const char* kRewardRowPrefix = "qg_list_reward_preview.sub_";
    static constexpr const char* kNewQuestHeaderKey = "UI.Quest.NewQuestHeader";
    static constexpr const char* kRewardsHeaderKey = "UI.Rewards.RewardsHeader";
    static constexpr const char* kAcceptKey = "UI.Quest.AcceptQuest";
    static constexpr const char* kListFullHeaderKey = "UI.MapInteractionNotice.QuestListFullHeader";
    static constexpr const char* kListFullBodyKey = "UI.MapInteractionNotice.QuestListFullBody";

    // How a trigger was answered, in the order of the checks.
    enum class Decision
    {
        IgnoredForQueue, // an experience queue runs and the event is not its step
        MissingTemplate, // no quest giver template
        OpenedTracker,   // the quest is complete: claim it in the tracker
        PlayedCinematic, // a cinematic plays; the offer (or the held quest's end) follows
        ShowedOffer,     // no cinematic qualified: the offer at once
        ListFull,        // the source's list is full and the quest is not held
    };

    QuestGiverController();
    ~QuestGiverController() override;
    QuestGiverController(const QuestGiverController&) = delete;
    QuestGiverController& operator=(const QuestGiverController&) = delete;

    // "ui.quest_giver_controller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;
    // Drops the subscriptions and the reward rows; also run by the destructor.
    void Dispose();

    void OnTriggerQuestGiver(const EvtTriggerQuestGiver& trigger);
    // The last trigger's answer.
    [[nodiscard]] Decision LastDecision() const { return m_lastDecision; }
    [[nodiscard]] const std::string& QuestGiverId() const { return _questGiverId; }
    [[nodiscard]] const std::string& EncounterId() const { return _encounterId; }
    [[nodiscard]] bool IsRunningPlayerExperienceQueue() const { return _isRunningPlayerExperienceQueue; }
    [[nodiscard]] const RewardPreviewRows& RewardRows() const { return _rewardListItemSubControllers; }

    // The presses, as the buttons make them.
    void OnBackPressed();
    void OnRewardPreviewPressed();
    // The end of the hiding ("qg-hide", or the animator disabled).
    void OnHideComplete();

    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::RectElement& TimerRect() const { return *_timerRect; }
    [[nodiscard]] UI::Framework::RectElement& RewardPreviewRect() const { return *_rewardPreviewRect; }
    [[nodiscard]] UI::Framework::ImageElement& Portrait() const { return *_portrait; }
    [[nodiscard]] UI::Framework::ImageElement& QuestIcon() const { return *_questIcon; }
    [[nodiscard]] UI::Framework::TextElement& QuestHeaderText() const { return *_questHeaderText; }
    [[nodiscard]] UI::Framework::TextElement& QuestBodyText() const { return *_questBodyText; }
    [[nodiscard]] UI::Framework::ButtonElement& AcceptButton() const { return *m_acceptButton; }
    [[nodiscard]] UI::Framework::ButtonElement& RewardPreviewButton() const { return *_rewardPreviewButton; }
    [[nodiscard]] UI::Framework::ButtonElement& BackButton() const { return *_backButton; }
    [[nodiscard]] UI::Framework::AnimatorElement& TransitionAnimator() const { return *_transitionAnimator; }
    [[nodiscard]] UI::Framework::ListElement& RewardPreviewList() const { return *_rewardPreviewList; }

protected:
    // Takes an encounter spawn whose encounter is a quest giver.
    void CheckForModalUpdate(const Map::EntityInteraction& interaction) override;
    // Accept while near.
    void OnModalConfirmed() override;
    // The base's button; the road hears the offer once the button's state is known.
    void SetModalConfirmation(bool status) override;

private:
    void AfterCinematic();
    void ShowOffer();
    void HideOffer();
    void OnAddSuccess(const std::string& questItemId, bool hasItem);
    void OnAddFailure();
    void ClearActiveEncounter() const;
    void ActivateQuestGiverTrigger(int type, bool withSource, const std::string& questId) const;
    void ReportOffer();
    void ReportOutcome(const std::string& outcome) const;
    // The map entity the encounter came from, for the road's lines.
    [[nodiscard]] std::string Entity() const;
    [[nodiscard]] bool IsQuestComplete() const;
    [[nodiscard]] bool IsQuestHeld() const;

    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::RectElement> _timerRect;
    std::shared_ptr<UI::Framework::RectElement> _rewardPreviewRect;
    std::shared_ptr<UI::Framework::ImageElement> _portrait;
    std::shared_ptr<UI::Framework::ImageElement> _questIcon;
    std::shared_ptr<UI::Framework::TextElement> _questHeaderText;
    std::shared_ptr<UI::Framework::TextElement> _questBodyText;
    std::shared_ptr<UI::Framework::TextElement> _newQuestHeaderText;
    std::shared_ptr<UI::Framework::TextElement> _rewardsHeaderText;
    std::shared_ptr<UI::Framework::ListElement> _rewardPreviewList;
    std::shared_ptr<UI::Framework::ButtonElement> _rewardPreviewButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_acceptButton;
    std::shared_ptr<UI::Framework::ButtonElement> _backButton;
    std::shared_ptr<UI::Framework::AnimatorElement> _transitionAnimator;
    Core::ChList _chList;

    Protos::Common::EncounterSource _encounterSource;
    std::string _encounterId;
    std::string _questGiverId;
    std::shared_ptr<const Protos::Gmt::QuestGiverProto> _questGiverProto;
    RewardPreviewRows _rewardListItemSubControllers;
    bool _isRunningPlayerExperienceQueue = false;
    bool _isPlayerExperienceQueue = false;
    std::function<void()> _onFinished;
    Decision m_lastDecision = Decision::IgnoredForQueue;
    // Between the offer's showing and its hiding; the road hears the offer once per showing.
    bool m_offerShown = false;
    bool m_offerReported = false;
    int _showHash = 0;
    int _hideHash = 0;
    // Cleared when the controller goes, so a cinematic that ends later finds it gone.
    std::shared_ptr<QuestGiverController*> m_self;
};

inline constexpr UI::Framework::ControllerRegistrar kQuestGiverControllerRow =
    UI::Framework::ControllerRegistrar::Of<QuestGiverController>("Ruvadi.QuestGiver.UI.QuestGiverController");

} // namespace Ruvadi::Activities::QuestGiver
