#pragma once
// The parts of the reward overview's screen, each a sub-controller of "Reward_Overview_Controller" whose elements are
// named by its id and a suffix: the beacon panel offered after a list that held a beacon, the presentation of the
// rewards that are not the main one, the list of reward rows, the reveal tweens, and the main reward with its shard
// progress bar. Made by the overview's constructor; main thread only.
//
//     BeaconRewardSubController beacon("sub_beacon_reward", "Reward_Overview_Controller");
//     beacon.SetupBeaconRewardPanel("Beacon_Gold", [this] { Finish(); });
//     beacon.ShowBeaconRewardPanel(true);

#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/screens/RewardListItemSubController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class BeaconRewardSubController final : public Framework::BaseSubController
{
public:
    BeaconRewardSubController(std::string id, const std::string& parentControllerId);
    ~BeaconRewardSubController() override;

    // Both name lines show the beacon's vault item id; open-later runs onClose, open-now opens the beacon first.
    void SetupBeaconRewardPanel(std::string beaconId, std::function<void()> onClose);
    void ShowBeaconRewardPanel(bool show);
    // Asks for the beacon to be opened, returning to the current screen, then closes as open-later does.
    void OnBeaconActivateNowButtonClicked();
    void Dispose() override;

    [[nodiscard]] const std::string& BeaconId() const { return _beaconId; }
    [[nodiscard]] Framework::RectElement& ParentRect() const { return *m_parentRect; }
    [[nodiscard]] Framework::ImageElement& Image() const { return *m_image; }
    [[nodiscard]] Framework::TextElement& Name() const { return *m_name; }
    [[nodiscard]] Framework::TextElement& SubName() const { return *m_subName; }
    [[nodiscard]] Framework::ButtonElement& OpenNow() const { return *m_openNow; }
    [[nodiscard]] Framework::ButtonElement& OpenLater() const { return *m_openLater; }

private:
    void Close();

    std::shared_ptr<Framework::RectElement> m_parentRect;
    std::shared_ptr<Framework::ImageElement> m_image;
    std::shared_ptr<Framework::TextElement> m_name;
    std::shared_ptr<Framework::TextElement> m_subName;
    std::shared_ptr<Framework::ButtonElement> m_openNow;
    std::shared_ptr<Framework::ButtonElement> m_openLater;
    std::string _beaconId;
    std::function<void()> _onClose;
};

class NonMainRewardSubController final : public Framework::BaseSubController
{
public:
    NonMainRewardSubController(std::string id, const std::string& parentControllerId);
    ~NonMainRewardSubController() override;

    void SetNonMainRewardActive();
    void Reset();
    void Dispose() override { Reset(); }

    [[nodiscard]] Framework::RectElement& ParentRect() const { return *m_parentRect; }
    [[nodiscard]] Framework::TweenElement& PositionTween() const { return *m_positionTween; }

private:
    std::shared_ptr<Framework::RectElement> m_parentRect;
    std::shared_ptr<Framework::TweenElement> m_positionTween;
};

class RewardListSubController final : public Framework::BaseSubController
{
public:
    RewardListSubController(std::string id, std::string parentControllerId);
    ~RewardListSubController() override;

    // One row per awarded item, in order, "<id>.list_rewards.sub_<index>"; an award without an item is a row
    // without elements.
    void SetListRewards(const std::vector<Protos::Rpc::AwardedItemProto>& rewards);
    void HideAllSubRewards();
    void ClearSubRewards();
    void Dispose() override;

    [[nodiscard]] const std::vector<std::shared_ptr<RewardListItemSubController>>& Rows() const
    {
        return _rewardItemSubControllers;
    }
    [[nodiscard]] Framework::RectElement& ParentRect() const { return *m_parentRect; }
    [[nodiscard]] Framework::ListElement& List() const { return *m_list; }

private:
    std::string _parentControllerId;
    std::shared_ptr<Framework::RectElement> m_parentRect;
    std::shared_ptr<Framework::ListElement> m_list;
    std::vector<std::shared_ptr<RewardListItemSubController>> _rewardItemSubControllers;
};

class RewardTweenSubController final : public Framework::BaseSubController
{
public:
    static constexpr const char* NUM_STARS_KEY = "num_stars";
    static constexpr const char* PROGRESS_BAR_TWEEN_INFO_KEY = "progress_bar_tween_info";
    static constexpr const char* MAIN_REWARD_QUANTITY_INFO_KEY = "main_reward_quantity_tween_info";

    RewardTweenSubController(std::string id, const std::string& parentControllerId);
    ~RewardTweenSubController() override;

    void SetupSimpleRewardTween();
    void SetupHeroicRewardTween();
    void PlaySimpleRewardTween(std::function<void()> onComplete);
    void PlayHeroicRewardTween(std::function<void()> onComplete);
    // The scaled reveal, with the stars the player earned.
    void SetupScaledRewardTween(std::int32_t stars);
    void PlayScaledRewardTween(std::function<void()> onComplete);
    void ResetRewardTweens();
    void Dispose() override {}

    [[nodiscard]] Framework::TweenElement& Scaled() const { return *m_scaled; }
    [[nodiscard]] Framework::TweenElement& Simple() const { return *m_simple; }
    [[nodiscard]] Framework::TweenElement& Heroic() const { return *m_heroic; }
    [[nodiscard]] Framework::TweenElement& MainQuantityIncrement() const { return *m_mainQuantity; }
    [[nodiscard]] Framework::TweenElement& ProgressBarFill() const { return *m_progressBarFill; }

private:
    std::shared_ptr<Framework::TweenElement> m_scaled;
    std::shared_ptr<Framework::TweenElement> m_simple;
    std::shared_ptr<Framework::TweenElement> m_heroic;
    std::shared_ptr<Framework::TweenElement> m_mainQuantity;
    std::shared_ptr<Framework::TweenElement> m_progressBarFill;
};

class MainRewardSubController final : public Framework::BaseSubController
{
public:
    MainRewardSubController(std::string id, const std::string& parentControllerId);
    ~MainRewardSubController() override;

    void SetMainRewardActive(bool active);
    // Quantity, name key and image of a vault item; false (nothing written) for any other record.
    bool SetMainRewardInfo(const Protos::Inventory::RuvadiInventoryItemProto& item);
    void Dispose() override { SetMainRewardActive(false); }

    [[nodiscard]] Framework::RectElement& ParentRect() const { return *m_parentRect; }
    [[nodiscard]] Framework::ImageElement& Image() const { return *m_image; }
    [[nodiscard]] Framework::TextElement& Name() const { return *m_name; }
    [[nodiscard]] Framework::TextElement& Quantity() const { return *m_quantity; }

private:
    std::shared_ptr<Framework::RectElement> m_parentRect;
    std::shared_ptr<Framework::ImageElement> m_image;
    std::shared_ptr<Framework::TextElement> m_name;
    std::shared_ptr<Framework::TextElement> m_quantity;
};

class ShardProgressBarSubController final : public Framework::BaseSubController
{
public:
    static constexpr const char* FILL_FROM_KEY = "fill_from";
    static constexpr const char* FILL_TO_KEY = "fill_to";

    ShardProgressBarSubController(std::string id, const std::string& parentControllerId);
    ~ShardProgressBarSubController() override;

    // The bar of a shard reward: the character's level, "<total>/<required>", and the fill from the count before
    // the award to the count after it on the tween (SIMPLE display). A required count of 0 or less fills nothing.
    void SetupSimpleProgressBar(const Protos::Inventory::PlayerVaultItem& vaultItem, std::int32_t level,
                                std::int32_t totalShards, std::int32_t requiredShards,
                                Framework::TweenElement& fillTween);
    void Dispose() override;

    [[nodiscard]] const std::optional<Protos::Inventory::PlayerVaultItem>& VaultItem() const { return _vaultItem; }
    [[nodiscard]] std::int32_t PrevShardCount() const { return _prevShardCount; }
    [[nodiscard]] std::int32_t TotalShardCount() const { return _totalShardCount; }
    [[nodiscard]] std::int32_t RequiredShards() const { return _requiredShards; }
    [[nodiscard]] Framework::RectElement& ProgressBar() const { return *m_progressBar; }
    [[nodiscard]] Framework::TextElement& QuantityText() const { return *m_quantity; }
    [[nodiscard]] Framework::TextElement& LevelText() const { return *m_level; }

private:
    std::shared_ptr<Framework::RectElement> m_progressBar;
    std::shared_ptr<Framework::TextElement> m_quantity;
    std::shared_ptr<Framework::TextElement> m_level;
    std::optional<Protos::Inventory::PlayerVaultItem> _vaultItem;
    std::int32_t _prevShardCount = 0;
    std::int32_t _totalShardCount = 0;
    std::int32_t _requiredShards = 0;
};

} // namespace Ruvadi::UI::Screens
