#pragma once
// The avatar collectable craft popup ("AvatarCollectablePopup_Controller" on the character info screen and the
// roster's gear tab): the collectable's icon, name, gear slot and up to three gear stats, the ally level the
// training tier asks for, one cost line per item of the cost box with the player's holdings, the craft request
// (completing the hero's training-node tier, or crafting the blueprint), and after a craft the equip page, which
// puts the collectable on the player's look with its conflicts resolved and saves it. A craft reply is checked: a
// refusal or a failed call keeps the craft page with its button usable and logs; a success whose tier is gone is
// still a craft. The equipped page waits for the conflict query: when it fails the look is not saved and the equip
// page stays. Elements are the controller id and a suffix, registered under the parent controller. Main thread.
//
//     auto popup = std::make_unique<AvatarCollectableCraftController>(
//         "AvatarCollectablePopup_Controller", "Char_Info_Controller", [this] { Close(); }, [this] { Crafted(); });
//     popup->ShowCraftPopup(card);

#include "avatar/api/AvatarCollectableCraftController.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/framework/elements/ListElement.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Protos::Gmt
{
class TrainingNodeTierProto;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Avatar::UI
{

class CostItemSubController;

class AvatarCollectableCraftController final : public Avatar::AvatarCollectableCraftController,
                                               public Ruvadi::UI::Framework::BaseSubController
{
public:
    static constexpr const char* kControllerId = "AvatarCollectablePopup_Controller";
    static constexpr const char* kBadgeFeature = "RANK_REWARD_CRAFT";
    static constexpr const char* kCraftFailed = "Crafting avatar collectable {0} failed {1}";

    AvatarCollectableCraftController(std::string id, std::string parentControllerId, Action onCloseOverlay,
                                     Action onGearCrafted);
    ~AvatarCollectableCraftController() override;
    AvatarCollectableCraftController(const AvatarCollectableCraftController&) = delete;
    AvatarCollectableCraftController& operator=(const AvatarCollectableCraftController&) = delete;

    // Told the outcome of each craft ("SUCCESS", or why it failed) and of each equip's save ("SUCCESS" or "failed"),
    // with the collectable id; for the app's road.
    struct Observers
    {
        std::function<void(const std::string& id, const std::string& status)> Crafted;
        std::function<void(const std::string& id, const std::string& status)> EquipSaved;
    };
    void SetObservers(Observers observers) { m_observers = std::move(observers); }

    void ShowCraftPopup(const Progression::AvatarCollectableUIData& data) override;
    void ShowCostumeEquip() override;
    void Dispose() override {}

    // The buttons.
    void OnCloseOverlay();
    void CraftCostume();
    void OnEquipCostume();

    // The element of a suffix (".rect_costume_craft"), for the screens' views and tests; null for an unknown one.
    [[nodiscard]] const Ruvadi::UI::Framework::TextElement* Text(std::string_view suffix) const;
    [[nodiscard]] const Ruvadi::UI::Framework::RectElement* Rect(std::string_view suffix) const;
    [[nodiscard]] const Ruvadi::UI::Framework::ImageElement* Image(std::string_view suffix) const;
    [[nodiscard]] const Ruvadi::UI::Framework::ButtonElement* Button(std::string_view suffix) const;
    [[nodiscard]] const std::vector<std::shared_ptr<CostItemSubController>>& CostLines() const
    {
        return _costItemSubControllers;
    }

    [[nodiscard]] const Core::LogGroup& Log() const { return *_log; }

private:
    struct Elements;

    [[nodiscard]] const Protos::Gmt::TrainingNodeTierProto* Tier() const;
    void SetAllyDataForCostumeCraft(const Protos::Gmt::TrainingNodeTierProto& tier);
    void SetCostData(const std::string& costBoxId);
    void SetGearData();
    void OnAvatarCollectableCrafted();
    void OnAvatarCollectableCraftFailed(const std::string& error);
    void DoEquip();

    const Core::LogGroup* _log;
    Progression::AvatarCollectableUIData _avatarCollectableUIData;
    std::vector<std::shared_ptr<CostItemSubController>> _costItemSubControllers;
    std::string _costItemListSubControllerPrefix;
    std::shared_ptr<std::vector<std::string>> _conflictingPartsCache = std::make_shared<std::vector<std::string>>();
    std::string _parentControllerId;
    Action _onCloseOverlay;
    Action _onGearCrafted;
    std::unique_ptr<Elements> _elements;
    Observers m_observers;
    // Replies that arrive after the popup is gone find this expired.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Avatar::UI
