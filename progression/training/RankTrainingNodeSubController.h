#pragma once
// The rank node row of a training view: one rank tier of a hero with its equipable (a tier of the equipable node)
// and its costume (tier 0 of the avatar item node): the tier's title, the equipable's description, level and icon,
// the costume's icon, the availability requirements, the state's rectangles and the crafting state of both items
// (locked, crafted, or a badge when the next tier is affordable). The craft buttons hand (hero, node, tier, state)
// to the view's craft action, the hotlink buttons run its hotlink action. A missing equipable tier shows nothing and
// is logged once. Made by its view; main thread.

#include "progression/api/AvatarCollectableUIData.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "state/rules/SimpleExpressionVariableProvider.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class CharacterRequirementsElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::Training
{

class RankTrainingNodeSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr std::int32_t UNLOCKED_TIER_PROGRESS = 1;

    using CraftAction = std::function<void(const std::string& characterId, const std::string& nodeId,
                                           std::int32_t tierIdx, TierUIState state)>;

    RankTrainingNodeSubController(std::string id, std::string controllerId, std::string characterId,
                                  std::string equipableNodeId, std::int32_t tierIdx, std::string avatarItemNodeId,
                                  TierUIState tierUIState, std::function<void()> onHotlinkButtonPress,
                                  CraftAction onCraftButtonPress);
    ~RankTrainingNodeSubController() override;

    // isCharacterUnlocked is not kept.
    void UpdateData(const std::string& characterId, const std::string& equipableNodeId, std::int32_t tierIdx,
                    const std::string& avatarItemNodeId, TierUIState tierUIState, bool isCharacterUnlocked);
    [[nodiscard]] bool IsBadgeActive() const;
    void Dispose() override { _onHotlinkButtonPress = nullptr; }

    [[nodiscard]] UI::Framework::TextElement& Text(const std::string& suffix) const { return *_texts.at(suffix); }
    [[nodiscard]] UI::Framework::RectElement& Rect(const std::string& suffix) const { return *m_rects.at(suffix); }
    [[nodiscard]] UI::Framework::ButtonElement& Button(const std::string& suffix) const { return *_buttons.at(suffix); }
    [[nodiscard]] UI::Framework::ImageElement& Image(const std::string& suffix) const { return *_images.at(suffix); }

private:
    void ShowData();
    void ShowEffect(const Protos::Gmt::TrainingNodeTierProto* tier);
    void ShowState();
    void ShowCraftingState();

    std::string _characterId;
    std::string m_equipableNodeId;
    std::int32_t m_tierIdx;
    std::string m_avatarItemNodeId;
    TierUIState m_tierUIState;
    std::function<void()> _onHotlinkButtonPress;
    CraftAction m_onCraftButtonPress;
    const std::string _controllerId;
    State::Rules::SimpleExpressionVariableProvider _provider;
    const Protos::Gmt::TrainingNodeTierProto* m_equipableTier = nullptr;
    const Protos::Gmt::TrainingNodeTierProto* m_costumeTier = nullptr;
    std::string m_warnedFor;

    std::map<std::string, std::shared_ptr<UI::Framework::TextElement>, std::less<>> _texts;
    std::map<std::string, std::shared_ptr<UI::Framework::RectElement>, std::less<>> m_rects;
    std::map<std::string, std::shared_ptr<UI::Framework::ButtonElement>, std::less<>> _buttons;
    std::map<std::string, std::shared_ptr<UI::Framework::ImageElement>, std::less<>> _images;
    std::shared_ptr<UI::Framework::CharacterRequirementsElement> m_requirements;
};
} // namespace Ruvadi::Progression::Training
