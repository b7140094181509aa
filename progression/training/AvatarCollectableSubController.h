#pragma once
// The avatar collectable card: one crafting card of an avatar item, either the reward of a hero's training tier
// (its collectable, template and state come from the tier and the hero's progress) or a blueprint (shown in the state
// its host gives). The craft button stays interactable in every state, clears the card's "LEVEL_REWARD_CRAFT" badge
// and hands the card's data to the host's craft action. Made by its host screen (through
// AvatarCollectableCardFactory) and re-bound on refreshes; main thread.

#include "progression/api/IAvatarCollectableCard.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "state/rules/SimpleExpressionVariableProvider.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework
namespace Ruvadi::UI::Screens
{
class RectElementBadge;
}

namespace Ruvadi::Progression::Training
{

class AvatarCollectableSubController final : public IAvatarCollectableCard
{
public:
    static constexpr const char* kBadgeFeature = "LEVEL_REWARD_CRAFT";

    AvatarCollectableSubController(std::string id, const std::string& parentControllerId,
                                   AvatarCollectableUIData avatarCollectableUIData, CraftAction onCraftButtonPress);
    ~AvatarCollectableSubController() override;

    void UpdateDataTrainingTierNode(const std::string& characterId, const std::string& nodeId,
                                    std::int32_t tierIdx) override;
    void UpdateDataBlueprint(const std::string& avatarCollectableId,
                             const Protos::Gmt::AvatarCollectableProto* avatarCollectableProto,
                             TierUIState uiState) override;
    [[nodiscard]] bool IsBadgeActive() const override;
    [[nodiscard]] const AvatarCollectableUIData& Data() const override { return _avatarCollectableUIData; }
    void Dispose() override {}
    [[nodiscard]] const std::string& Id() const override { return _id; }

    // The craft button's press, as the engine's click runs it.
    void OnCraftButtonPressed();

    [[nodiscard]] UI::Framework::TextElement& LevelText() const { return *_levelText; }
    [[nodiscard]] UI::Framework::RectElement& CraftedRect() const { return *_craftedRect; }
    [[nodiscard]] UI::Framework::RectElement& LockedRect() const { return *_lockedRect; }
    [[nodiscard]] UI::Framework::ButtonElement& CraftButton() const { return *m_craftButton; }
    [[nodiscard]] UI::Framework::ImageElement& Icon() const { return *_icon; }
    [[nodiscard]] UI::Framework::ImageElement& BlueprintBg() const { return *m_blueprintBg; }
    [[nodiscard]] UI::Framework::ImageElement& CraftedBg() const { return *m_craftedBg; }
    [[nodiscard]] UI::Framework::ImageElement& CraftedVeil() const { return *m_craftedVeil; }

private:
    [[nodiscard]] std::string ElementId(std::string_view name) const;
    void ShowTrainingTierData();
    void ShowBlueprintData();
    void SetIcon();
    void ComputeTierState();
    void ShowTierState();

    const std::string _id;
    const std::string _parentControllerId;
    AvatarCollectableUIData _avatarCollectableUIData;
    const bool _isAllyReward;
    CraftAction m_onCraftButtonPress;
    const Protos::Gmt::TrainingNodeTierProto* m_tier = nullptr;
    State::Rules::SimpleExpressionVariableProvider _provider;

    std::shared_ptr<UI::Framework::TextElement> _levelText;
    std::shared_ptr<UI::Framework::RectElement> _craftedRect;
    std::shared_ptr<UI::Framework::RectElement> _lockedRect;
    std::shared_ptr<UI::Framework::ButtonElement> m_craftButton;
    std::shared_ptr<UI::Framework::ImageElement> _icon;
    std::shared_ptr<UI::Framework::ImageElement> m_blueprintBg;
    std::shared_ptr<UI::Framework::ImageElement> m_craftedBg;
    std::shared_ptr<UI::Framework::ImageElement> m_craftedVeil;
    std::shared_ptr<UI::Screens::RectElementBadge> _badge;
};

// The factory the boot installs for the screens that place cards.
class AvatarCollectableCardFactory final : public IAvatarCollectableCardFactory
{
public:
    // The boot method: installs the factory under IAvatarCollectableCardFactory.
    static void Create();

    [[nodiscard]] std::shared_ptr<IAvatarCollectableCard>
    MakeAvatarCollectableCard(std::string id, const std::string& parentControllerId, AvatarCollectableUIData data,
                              IAvatarCollectableCard::CraftAction onCraftButtonPress) const override;
};

} // namespace Ruvadi::Progression::Training
