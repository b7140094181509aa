#pragma once
// The heroic choice screen: answers EvtTriggerHeroicChoice (from the encounter manager) with the overview (the
// headline, the likes drawn from the template's range, the place, the rewards of every option), plays the choice
// cinematic on go (only while the player is near, the distance gate of MapEntityScreenController), keeps the option
// the cinematic's buttons pick, and has the heroic choice manager resolve it once the cinematic ends. Back leaves the
// preview, the overview, or the choice (back to the overview). The kill switch "heroic_choice" stops it at the start.
//
// What the view binds (each id is "HeroicChoice_Controller." and the element id): the rect "hc_rect_parent" (the
// overview) and "rect_reward_preview"; texts "hc_txt_category", "hc_txt_near", "hc_txt_location", "hc_txt_headline",
// "hc_txt_likes_count", "hc_txt_location_category", "hc_txt_category_resolved", "hc_txt_headline_resolved",
// "hc_txt_likes_count_resolved", "hc_txt_cine_overlay_header"; images "hc_img_location", "hc_img_location_icon",
// "hc_img_location_bg", "hc_img_location_bg_shadow", "hc_img_location_category_bg", "hc_img_location_backup";
// buttons "hc_btn_go", "hc_btn_back", "btn_reward_preview", "btn_reward_back"; the list "list_reward_preview" (rows
// "list_reward_preview.sub_<i>"); and the four options "hc_cine_overlay_choice_<i>" with their cost boxes.
//
// Made once per run by the UI manager from the app's controller table (kHeroicChoiceControllerRow). Main thread only.

#include "activities/RewardPreviewRows.h"
#include "activities/api/EncounterActivityEvents.h"
#include "cinematics/CinematicHelper.h"
#include "core/ChList.h"
#include "core/LogGroup.h"
#include "map/screens/MapEntityScreenController.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Gmt
{
class HeroicChoiceProto;
}

namespace Ruvadi::Protos::Rpc
{
class RewardBoxResultsProto;
}

namespace Ruvadi::Activities::HeroicChoice
{

class HeroicChoiceOptionSubController;

class HeroicChoiceController final : public Map::Screens::MapEntityScreenController
{
public:
    static constexpr const char* kId = "HeroicChoice_Controller";
    static constexpr int kMaxOptions = 4;
    static constexpr const char* OPTION_SUB_CONTROLLER_FORMAT = "hc_cine_overlay_choice_{0}";
    static constexpr const char* kRewardRowPrefix = "list_reward_preview.sub_";
    static constexpr const char* kNearKey = "UI.Location.Near_txt";
    static constexpr const char* kSuccessKey = "UI.HeroicChoice.Success_txt";
    static constexpr const char* kCategoryKeyFormat = "HeroicChoice.Category.{0}";
    static constexpr const char* kGoText = "GO";

    // Plays a cinematic; the default is CinematicHelper::PlayCinematic.
    using CinematicPlayer = std::function<void(Cinematics::PlayCinematicArgs)>;

    HeroicChoiceController();
    explicit HeroicChoiceController(CinematicPlayer player);
    ~HeroicChoiceController() override;
    HeroicChoiceController(const HeroicChoiceController&) = delete;
    HeroicChoiceController& operator=(const HeroicChoiceController&) = delete;

    // "ui.heroic_choice_controller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;
    // Drops the subscriptions, the reward rows and the options; also run by the destructor.
    void Dispose();

    void OnHeroicChoiceTrigger(const EvtTriggerHeroicChoice& trigger);
    void OnBackPressed();
    void OnRewardPreview();

    [[nodiscard]] const std::string& EncounterId() const { return _encounterId; }
    [[nodiscard]] int CurrentChoiceIndex() const { return _currentChoiceIndex; }
    [[nodiscard]] bool IsPlayerExperienceQueue() const { return _isPlayerExperienceQueue; }
    // Whether the choice cinematic is playing (between go and its end).
    [[nodiscard]] bool CinematicPlaying() const { return m_cinematicPlaying; }
    // The likes shown before the choice; none before the first overview.
    [[nodiscard]] std::optional<unsigned> LikesShown() const { return m_likesShown; }
    [[nodiscard]] HeroicChoiceOptionSubController& Option(int index) const;
    [[nodiscard]] const RewardPreviewRows& RewardRows() const { return _rewardListItemSubControllers; }

    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::RectElement& RewardPreviewRect() const { return *_rewardPreviewRect; }
    [[nodiscard]] UI::Framework::TextElement& CategoryText() const { return *m_categoryText; }
    [[nodiscard]] UI::Framework::TextElement& LocationText() const { return *m_locationText; }
    [[nodiscard]] UI::Framework::TextElement& HeadlineText() const { return *m_headlineText; }
    [[nodiscard]] UI::Framework::TextElement& LikesText() const { return *m_likesText; }
    [[nodiscard]] UI::Framework::TextElement& CineHeaderText() const { return *m_cineHeaderText; }
    [[nodiscard]] UI::Framework::TextElement& HeadlineResolvedText() const { return *m_headlineResolvedText; }
    [[nodiscard]] UI::Framework::TextElement& LikesResolvedText() const { return *m_likesResolvedText; }
    [[nodiscard]] UI::Framework::ButtonElement& GoButton() const { return *_goButton; }
    [[nodiscard]] UI::Framework::ButtonElement& BackButton() const { return *_backButton; }
    [[nodiscard]] UI::Framework::ButtonElement& RewardPreviewButton() const { return *_rewardPreviewButton; }

protected:
    // Takes an encounter spawn whose encounter is a heroic choice.
    void CheckForModalUpdate(const Map::EntityInteraction& interaction) override;
    // Go while near: the choice cinematic.
    void OnModalConfirmed() override;

private:
    void OnChoicePressed(int choiceIdx);
    void OnCineFinished();
    void OnResolved(const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards);
    void OnResolveFailed();
    void HideHeroicChoiceOverview();
    void SetupHeroicChoiceOverview();
    void SetupResolvedHeroicChoiceOverview();
    void PopulateHeroicChoiceDetails();
    void PopulateLocationInfo();
    void PopulateLocationCategoryInfo();
    void UpdateCinematicChoiceUI();
    void PopulateRewards();
    [[nodiscard]] unsigned DrawLikes(unsigned low, unsigned high);
    [[nodiscard]] std::string Entity() const;

    CinematicPlayer m_playCinematic;
    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::TextElement> m_categoryText;
    std::shared_ptr<UI::Framework::TextElement> m_nearText;
    std::shared_ptr<UI::Framework::TextElement> m_locationText;
    std::shared_ptr<UI::Framework::TextElement> m_headlineText;
    std::shared_ptr<UI::Framework::TextElement> m_likesText;
    std::shared_ptr<UI::Framework::TextElement> m_locationCategoryText;
    std::shared_ptr<UI::Framework::ImageElement> m_locationImage;
    std::shared_ptr<UI::Framework::ImageElement> m_locationIcon;
    std::shared_ptr<UI::Framework::ImageElement> m_locationBg;
    std::shared_ptr<UI::Framework::ImageElement> m_locationBgShadow;
    std::shared_ptr<UI::Framework::ImageElement> m_locationCategoryBg;
    std::shared_ptr<UI::Framework::ImageElement> m_locationBackup;
    std::shared_ptr<UI::Framework::TextElement> m_categoryResolvedText;
    std::shared_ptr<UI::Framework::TextElement> m_headlineResolvedText;
    std::shared_ptr<UI::Framework::TextElement> m_likesResolvedText;
    std::shared_ptr<UI::Framework::ButtonElement> _goButton;
    std::shared_ptr<UI::Framework::ButtonElement> _backButton;
    std::shared_ptr<UI::Framework::RectElement> _rewardPreviewRect;
    std::shared_ptr<UI::Framework::ButtonElement> _rewardPreviewButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_rewardBackButton;
    std::shared_ptr<UI::Framework::TextElement> m_cineHeaderText;
    std::shared_ptr<UI::Framework::ListElement> _rewardPreviewList;
    std::array<std::unique_ptr<HeroicChoiceOptionSubController>, kMaxOptions> _choiceScreenOptions;
    RewardPreviewRows _rewardListItemSubControllers;

    std::string _encounterId;
    Protos::Common::EncounterSource _currentEncounterSource;
    std::shared_ptr<const Gmt::HeroicChoiceProto> _currentHeroicChoiceProto;
    int _currentChoiceIndex = -1;
    bool _isPlayerExperienceQueue = false;
    bool m_cinematicPlaying = false;
    std::optional<unsigned> m_likesShown;
    std::mt19937 _random{std::random_device{}()};
    Core::ChList _subscriptions;
    Core::ChList _cineChList;
    // Cleared when the controller goes, so a cinematic or reply that ends later finds it gone.
    std::shared_ptr<HeroicChoiceController*> m_self;
};

inline constexpr UI::Framework::ControllerRegistrar kHeroicChoiceControllerRow =
    UI::Framework::ControllerRegistrar::Of<HeroicChoiceController>("Ruvadi.HeroicChoice.UI.HeroicChoiceController");

} // namespace Ruvadi::Activities::HeroicChoice
