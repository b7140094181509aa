#pragma once
// One further reward of the encounter reward screen: a row of the rewards list with the item's image and name, its
// quantity counting up star by star from "0", and the per-star quantities the count-up reads
// (RewardHelper::GetEncounterStarRewardList). Made by EncounterRewardController; main thread only.

#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ImageElement;
class RectElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class EncounterRewardSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr std::int32_t BASE_REWARD_COUNT = 0;

    // Without a vault item the row logs "Reward proto is null!" and makes no elements.
    EncounterRewardSubController(std::string id, const std::string& parentControllerId,
                                 const std::optional<Protos::Inventory::PlayerVaultItem>& vaultItem,
                                 std::int32_t starsEarned, const Protos::Common::EncounterSource& encounterSource);
    ~EncounterRewardSubController() override;

    // Drops the vault item and stops the count-up.
    void Dispose() override;

    // The count-up step of the star at index, when the row's list reaches it; false when it has no such entry.
    bool SetTweenContextualData(std::int32_t index);
    // Plays the quantity tween of that step, when the row's list reaches it.
    void PlayQuantityStep(std::int32_t index);

    [[nodiscard]] bool HasElements() const { return _parentRect != nullptr; }
    [[nodiscard]] const std::optional<Protos::Inventory::PlayerVaultItem>& VaultItem() const { return _vaultItem; }
    [[nodiscard]] const std::vector<std::int32_t>& QuantityIncrementList() const { return _quantityIncrementList; }
    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::RectElement& ProgressBarRect() const { return *_progressBarRect; }
    [[nodiscard]] UI::Framework::ImageElement& RewardImage() const { return *_rewardImage; }
    [[nodiscard]] UI::Framework::ImageElement& ProgressBarFill() const { return *_progressBarFill; }
    [[nodiscard]] UI::Framework::TextElement& RewardQuantity() const { return *_rewardQuantity; }
    [[nodiscard]] UI::Framework::TextElement& RewardName() const { return *_rewardName; }
    [[nodiscard]] UI::Framework::TweenElement& QuantityIncrementTween() const { return *_quantityIncrementTween; }

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::RectElement> _progressBarRect;
    std::shared_ptr<UI::Framework::ImageElement> _rewardImage;
    std::shared_ptr<UI::Framework::ImageElement> _progressBarFill;
    std::shared_ptr<UI::Framework::TextElement> _rewardQuantity;
    std::shared_ptr<UI::Framework::TextElement> _rewardName;
    std::shared_ptr<UI::Framework::TweenElement> _quantityIncrementTween;
    std::optional<Protos::Inventory::PlayerVaultItem> _vaultItem;
    std::vector<std::int32_t> _quantityIncrementList;
};

} // namespace Ruvadi::Combat::Presentation
