#pragma once
// One tile of a vault page: the item's icon, name, short description and quantity, its select and discard buttons
// (forwarded to the screen with the tile's item id) and its new-item badge. The screen reuses a tile for whatever
// item comes to its position (UpdateItemId); the tile keeps its quantity current on every EvtInventoryUpdated by
// itself, leaving it as it was when the item's record is gone. The discard button shows exactly when the item's
// template exists and may be discarded. After Dispose the buttons call nothing and updates no longer reach the tile.
// Its elements are "{tile id}.vault_item_sub_parent" and so on under the screen's controller id. Main thread only.
//
//     auto tile = std::make_shared<VaultItemSubController>("vault_page_1_list.pg_1_sub_0", "VaultController",
//                                                          "Briefcase_Tier_2", onSelect, onDiscard);

#include "core/ChList.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Economy::Vault
{

class VaultItemSubController final : public UI::Framework::BaseSubController, public UI::Screens::IBadgeableController
{
public:
    using ItemAction = std::function<void(const std::string& itemId)>;

    static constexpr const char* ITEM_QUANTITY_LOCS_KEY = "UI.Item.Quantity";
    static constexpr const char* BADGE_NEW_LOCS_KEY = "UI.Badge.New";

    VaultItemSubController(std::string id, const std::string& parentControllerId, std::string itemId,
                           ItemAction onSelect, ItemAction onDiscard);
    ~VaultItemSubController() override;
    VaultItemSubController(const VaultItemSubController&) = delete;
    VaultItemSubController& operator=(const VaultItemSubController&) = delete;

    [[nodiscard]] const std::string& ItemId() const { return m_itemId; }
    // The tile shows another item: its texts' keys, quantity, icon and discard button, in that order.
    void UpdateItemId(std::string itemId);
    void SetBadgeStatus(bool status) override;
    void Dispose() override;

    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::TextElement& NameText() const { return *_itemNameText; }
    [[nodiscard]] UI::Framework::TextElement& DescriptionText() const { return *_shortDescriptionText; }
    [[nodiscard]] UI::Framework::TextElement& QuantityText() const { return *_itemQuantity; }
    [[nodiscard]] UI::Framework::ButtonElement& SelectButton() const { return *_selectButton; }
    [[nodiscard]] UI::Framework::ButtonElement& DiscardButton() const { return *_discardButton; }
    [[nodiscard]] UI::Framework::RectElement& BadgeRect() const { return *_badgeRect; }
    [[nodiscard]] UI::Framework::ImageElement& Icon() const { return *_itemIcon; }

private:
    void OnInventoryUpdated();
    void RefreshTexts();
    void RefreshQuantity();
    void RefreshIcon();
    void ApplyDiscardRule();

    std::string m_itemId;
    ItemAction _onSelect;
    ItemAction _onDiscard;
    Core::ChList _subscriptions;
    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::TextElement> _itemNameText;
    std::shared_ptr<UI::Framework::TextElement> _shortDescriptionText;
    std::shared_ptr<UI::Framework::TextElement> _itemQuantity;
    std::shared_ptr<UI::Framework::ButtonElement> _selectButton;
    std::shared_ptr<UI::Framework::ButtonElement> _discardButton;
    std::shared_ptr<UI::Framework::RectElement> _badgeRect;
    std::shared_ptr<UI::Framework::TextElement> _badgeText;
    std::shared_ptr<UI::Framework::ImageElement> _itemIcon;
};

} // namespace Ruvadi::Economy::Vault
