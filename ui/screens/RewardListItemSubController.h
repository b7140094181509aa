#pragma once
// One row of a reward list: the awarded item's image, name and quantity, an animator that shows and hides the row,
// and an info button that opens the selected-item popup for a vault item. The reward overview's list makes these,
// and so do the reward previews of other features. A vault item shows its quantity, rank experience its experience,
// a map entity 0; a record of another kind is one error and leaves the row as it was built. Main thread only.
//
//     RewardListItemSubController row("sub_reward_list.list_rewards.sub_0", "Reward_Overview_Controller", item);
//     row.PlayShowAnimation();

#include "protocol/inventory/RuvadiInventory.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class RewardListItemSubController final : public Framework::BaseSubController
{
public:
    static constexpr const char* kNullItem = "Trying to display a null item";
    static constexpr const char* kUnknownKind = "Trying to display an item that we haven't set up";

    // No item: logged, and the row makes no elements at all.
    RewardListItemSubController(std::string id, const std::string& parentControllerId,
                                std::optional<Protos::Inventory::RuvadiInventoryItemProto> item);
    ~RewardListItemSubController() override;
    RewardListItemSubController(const RewardListItemSubController&) = delete;
    RewardListItemSubController& operator=(const RewardListItemSubController&) = delete;

    void PlayShowAnimation();
    void PlayHideAnimation();
    // The selected-item popup of a vault item; other rows have nothing more to show.
    void OnButtonPressed();
    void Dispose() override;

    [[nodiscard]] bool HasElements() const { return _parentRect != nullptr; }
    [[nodiscard]] const std::optional<Protos::Inventory::RuvadiInventoryItemProto>& Item() const { return _vaultItem; }
    // Valid only while HasElements().
    [[nodiscard]] Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] Framework::ImageElement& Image() const { return *_rewardImage; }
    [[nodiscard]] Framework::TextElement& Name() const { return *_rewardName; }
    [[nodiscard]] Framework::TextElement& Quantity() const { return *_rewardQuantity; }
    [[nodiscard]] Framework::AnimatorElement& Animator() const { return *_rewardAnimator; }
    [[nodiscard]] Framework::ButtonElement& InfoButton() const { return *_rewardInfoButton; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void SetVisibility(bool visible);

    std::shared_ptr<Framework::RectElement> _parentRect;
    std::shared_ptr<Framework::ImageElement> _rewardImage;
    std::shared_ptr<Framework::TextElement> _rewardName;
    std::shared_ptr<Framework::TextElement> _rewardQuantity;
    std::shared_ptr<Framework::AnimatorElement> _rewardAnimator;
    std::shared_ptr<Framework::ButtonElement> _rewardInfoButton;
    std::optional<Protos::Inventory::RuvadiInventoryItemProto> _vaultItem;
    int _visibilityHash = 0;
};

} // namespace Ruvadi::UI::Screens
