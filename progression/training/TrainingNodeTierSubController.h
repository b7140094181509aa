#pragma once
// The node tier panel of a training view: one tier of a hero's node with its title, effect texts, cost, requirements
// and complete button, folded or unfolded by its state (HIGHEST_COMPLETED and IN_PROGRESS start unfolded) and
// coloured by the state from the UI manager's ColorConfig. The complete button is interactable when the tier's
// availability holds, its cost is affordable and the hero is unlocked; it hands (hero, node, tier) to the owner's
// completion action, which completes the tier (ITrainingManager::CompleteTier). A tier without a template shows
// nothing and is logged once. Made by its view; main thread.

#include "progression/api/AvatarCollectableUIData.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "state/rules/SimpleExpressionVariableProvider.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class CharacterRequirementsElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression
{
class ICostView;
}

namespace Ruvadi::Progression::Training
{

class TrainingNodeTierSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr std::int32_t UNLOCKED_TIER_PROGRESS = 1;
    static constexpr const char* kCompleteLabel = "Complete";
    static constexpr const char* kMissingBoxDescription = "Tier {0}";
    static constexpr const char* kTierTitle = "Tier {0}";
    static constexpr const char* kRequirementsLabel = "Requirements";
    // The avatar collectables' template kind prefix, which their text keys carry.
    static constexpr std::string_view kAvatarCollectableIdPrefix = "AVCO_";

    using CompleteAction =
        std::function<void(const std::string& characterId, const std::string& nodeId, std::int32_t tierIdx)>;

    TrainingNodeTierSubController(std::string id, std::string controllerId, std::string characterId, std::string nodeId,
                                  std::int32_t tierIdx, TierUIState tierUIState, bool isCharacterUnlocked,
                                  CompleteAction onComplete);
    ~TrainingNodeTierSubController() override;

    // tierProgress and totalTiersForNode are not kept.
    void UpdateData(const std::string& characterId, const std::string& nodeId, std::int32_t tierIdx,
                    const std::vector<std::int32_t>& tierProgress, std::int32_t totalTiersForNode,
                    TierUIState tierUIState, bool isCharacterUnlocked);
    void SetExpanded(bool expanded);
    void ToggleFold();
    void Dispose() override { _onComplete = nullptr; }

    [[nodiscard]] bool Expanded() const { return _expanded; }
    [[nodiscard]] UI::Framework::TextElement& Text(const std::string& suffix) const;
    [[nodiscard]] UI::Framework::RectElement& Rect(const std::string& suffix) const;
    [[nodiscard]] UI::Framework::ImageElement& TierBg() const { return *m_tierBg; }
    [[nodiscard]] UI::Framework::ButtonElement& CompleteButton() const { return *m_completeButton; }
    [[nodiscard]] UI::Framework::ButtonElement& TierButton() const { return *m_tierButton; }

private:
    struct Elements;
    void ShowData();
    [[nodiscard]] bool ShowCost();
    void ShowEffectTexts();
    void SetColors(bool conditionMet, bool completeInteractable);

    std::string _characterId;
    std::string m_nodeId;
    std::int32_t m_tierIdx;
    TierUIState m_tierUIState;
    bool _isCharacterUnlocked;
    CompleteAction _onComplete;
    const std::string _controllerId;
    const Protos::Gmt::TrainingNodeTierProto* m_tier = nullptr;
    State::Rules::SimpleExpressionVariableProvider _provider;
    bool _expanded = false;
    std::string m_warnedFor;

    std::unique_ptr<Elements> _elements;
    std::shared_ptr<UI::Framework::ButtonElement> m_completeButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_tierButton;
    std::shared_ptr<UI::Framework::ImageElement> m_tierBg;
    std::shared_ptr<UI::Framework::CharacterRequirementsElement> m_requirements;
    std::unique_ptr<ICostView> m_costView;
};

} // namespace Ruvadi::Progression::Training
