#pragma once
// The controller of the screen "vault": four pages of the player's vault items by vault type (briefcases,
// consumables, upgrade materials, currency), each a list of tiles with its capacity line; the selected-item panel
// (use one, or in its discard form discard some) and the briefcase panel (open as many as the keys pay for). Made
// once by the UI framework; it keeps every page current on each EvtInventoryUpdated, shown or not, and after each
// successful discard and briefcase opening. A page lists the held items whose template names its vault type, in
// the inventory's order; an owned item without a template is on no page.
//
// A page's tiles are reused by position; each item on the page stays registered with the badge system under its
// id with the tile that now shows it, and only an item that left the page has its new-item badge consumed. Opening
// briefcases with none affordable shows the can't-afford notice and sends nothing. A selection whose record went
// away before the panel filled closes the panel with a warning.  Log group "ui.vault_controller". Main thread only.
//
//     auto& vault = dynamic_cast<VaultController&>(*ui.GetController(VaultController::kId));
//     vault.PageTiles(0)[0]->SelectButton().OnInteraction(...);   // what a tap on the first briefcase does

#include "core/ChList.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class SliderElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{
class RectElementBadge;
}

namespace Ruvadi::Economy::Vault
{

class VaultItemSubController;

class VaultController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "VaultController";
    static constexpr const char* kBadgeFeature = "VAULT";
    static constexpr int TAB_COUNT = 4;
    static constexpr int ENABLED_TABS = 4;
    static constexpr int BRIEFCASE_TIER_COUNT = 4;
    static constexpr std::int32_t INITIAL_DISCARD_QUANTITY = 1;
    static constexpr const char* ITEM_QUANTITY_LOCS_KEY = "UI.Item.Quantity";
    static constexpr const char* VAULT_CAPACITY_LOCS_KEY = "UI.Vault.Capacity_Default";
    static constexpr const char* VAULT_CAPACITY_NO_LIMIT_LOCS_KEY = "UI.Vault.Capacity_No_Limit";
    static constexpr const char* OPEN_LABEL_LOCS_KEY = "UI.Common.Label_number";
    static constexpr const char* ANIMATOR_SHOW_PARAM = "Show";
    static constexpr const char* ANIMATOR_HIDE_PARAM = "Hide";
    static constexpr const char* HIDE_NOTIFICATION = "vault-hide";
    static constexpr const char* KEYS_VAULT_TYPE = "Keys";
    static constexpr const char* BRIEFCASE_KEY_ITEM = "Key_Briefcase_Default";
    static constexpr const char* ICON_ATLAS = "atlas_root";

    // The page table: vault type, tab icon, list element id and tile prefix of pages 1 to 4.
    struct Page
    {
        const char* VaultType;
        const char* TabIcon;
        const char* ListId;
        const char* TilePrefix;
    };
    static constexpr std::array<Page, TAB_COUNT> kPages = {{
        {"Briefcase", "UI_Icon_Tab_Briefcases", "vault_page_1_list", "pg_1_sub_"},
        {"Consumable", "icon_consumables", "vault_page_2_list", "pg_2_sub_"},
        {"UpgradeMaterial", "UI_Icon_Tab_Materials", "vault_page_3_list", "pg_3_sub_"},
        {"Currencies", "UI_Icon_Tab_Vault", "vault_page_4_list", "pg_4_sub_"},
    }};

    // What the screen's server calls answered, for the road and the tests: the call ("use", "discard",
    // "briefcase"), the item, the quantity sent and the status (nothing when the call failed in transport or could
    // not be sent), and the reward items of a briefcase opening.
    struct Answer
    {
        std::string Call;
        std::string ItemId;
        std::int32_t Quantity = 0;
        std::optional<Protos::StatusCode> Status;
        std::vector<Protos::Rpc::AwardedItemProto> RewardItems;
    };
    using AnswerObserver = std::function<void(const Answer&)>;

    VaultController();
    ~VaultController() override;
    VaultController(const VaultController&) = delete;
    VaultController& operator=(const VaultController&) = delete;

    void SetAnswerObserver(AnswerObserver observer) { m_observer = std::move(observer); }

    // Rebuilds one page (0 to 3) from the vault now.
    void SetupTab(int page);
    void SetupAllTabs();

    // What the tiles' and panels' controls call.
    void OnItemSelected(const std::string& itemId);
    void OnItemDiscard(const std::string& itemId);
    void OnTabButtonPressed(int /*page*/) {}
    void OnDiscardSliderValueChanged(float value);
    void OnBriefcaseSliderValueChanged(float value);

    [[nodiscard]] const std::vector<std::shared_ptr<VaultItemSubController>>& PageTiles(int page) const
    {
        return _itemSubControllers.at(static_cast<std::size_t>(page));
    }
    [[nodiscard]] const std::optional<std::string>& CurrentItemId() const { return _currentItemId; }
    [[nodiscard]] std::int32_t CurrentDiscardQuantity() const { return _currentDiscardQuantity; }
    [[nodiscard]] std::int32_t CurrentOpenBriefcaseQuantity() const { return _currentOpenBriefcaseQuantity; }
    [[nodiscard]] std::int32_t CurrentBriefcaseCanAfford() const { return _currentBriefcaseCanAfford; }

    [[nodiscard]] UI::Framework::TextElement& CapacityText(int page) const;
    [[nodiscard]] UI::Framework::ListElement& PageList(int page) const;
    [[nodiscard]] UI::Framework::RectElement& SelectedItemPanel() const { return *m_selectedItemRect; }
    [[nodiscard]] UI::Framework::RectElement& InfoForm() const { return *m_itemInfoRect; }
    [[nodiscard]] UI::Framework::RectElement& DiscardForm() const { return *m_discardItemRect; }
    [[nodiscard]] UI::Framework::ButtonElement& UseButton() const { return *m_useButton; }
    [[nodiscard]] UI::Framework::ButtonElement& DiscardButton() const { return *m_discardButton; }
    [[nodiscard]] UI::Framework::ButtonElement& CloseButton() const { return *m_closeButton; }
    [[nodiscard]] UI::Framework::SliderElement& DiscardSlider() const { return *m_discardSlider; }
    [[nodiscard]] UI::Framework::TextElement& SelectedQuantity() const { return *m_selQuantity; }
    [[nodiscard]] UI::Framework::RectElement& BriefcasePanel() const { return *m_briefcaseRect; }
    [[nodiscard]] UI::Framework::ButtonElement& OpenBriefcaseButton() const { return *m_openBriefcaseButton; }
    [[nodiscard]] UI::Framework::ButtonElement& StoreButton() const { return *m_storeButton; }
    [[nodiscard]] UI::Framework::SliderElement& BriefcaseSlider() const { return *m_briefcaseSlider; }
    [[nodiscard]] UI::Framework::ImageElement& CantAffordNotice() const { return *m_cantAffordNotif; }
    [[nodiscard]] UI::Framework::ImageElement& OpenButtonBackground() const { return *m_openButtonBg; }
    [[nodiscard]] UI::Framework::ImageElement& KeyInfoBackground() const { return *m_keyInfoBg; }
    [[nodiscard]] UI::Framework::ImageElement& TierStar(int k) const
    {
        return *m_tierStars.at(static_cast<std::size_t>(k));
    }
    [[nodiscard]] UI::Framework::TextElement& KeyQuantityText() const { return *m_keyQuantityText; }
    [[nodiscard]] UI::Framework::ButtonElement& BackButton() const { return *m_backButton; }

private:
    struct Tab
    {
        std::shared_ptr<UI::Framework::ButtonElement> Button;
        std::shared_ptr<UI::Framework::RectElement> EnabledRect;
        std::shared_ptr<UI::Framework::RectElement> DisabledRect;
        std::shared_ptr<UI::Framework::TextElement> TabTitle;
        std::shared_ptr<UI::Framework::TextElement> PageTitle;
        std::shared_ptr<UI::Framework::ImageElement> Icon;
        std::shared_ptr<UI::Screens::RectElementBadge> Badge;
        std::shared_ptr<UI::Framework::ListElement> List;
        std::shared_ptr<UI::Framework::TextElement> Capacity;
    };

    [[nodiscard]] std::vector<std::string> PageItemIds(int page) const;
    void OnScreenOpened();
    void OnBackButton();
    void OnHideComplete();
    void HideForms();
    bool SetSelectedItem(const std::string& itemId);
    void OnSelectedItemUseButton();
    void OnSelectedItemCloseButton();
    void OnDiscardButton();
    void UpdateBriefcaseOverview();
    void UpdateBriefcaseCostAndColor();
    void OnOpenBriefcaseButton();
    void OnCloseBriefcaseButton();
    void OnStoreButton();
    void ClearSelection();
    void Report(Answer answer) const;

    std::array<Tab, TAB_COUNT> m_tabs;
    std::array<std::vector<std::shared_ptr<VaultItemSubController>>, TAB_COUNT> _itemSubControllers;
    std::optional<std::string> _currentItemId;
    std::optional<Protos::Gmt::VaultItemProto> _currentVaultItemProto;
    std::int32_t _currentDiscardQuantity = INITIAL_DISCARD_QUANTITY;
    std::int32_t _currentOpenBriefcaseQuantity = 0;
    std::int32_t _currentBriefcaseCanAfford = 0;

    std::shared_ptr<UI::Framework::AnimatorElement> m_animator;
    std::shared_ptr<UI::Framework::ButtonElement> m_backButton;
    std::shared_ptr<UI::Framework::RectElement> m_selectedItemRect;
    std::shared_ptr<UI::Framework::RectElement> m_itemInfoRect;
    std::shared_ptr<UI::Framework::RectElement> m_discardItemRect;
    std::shared_ptr<UI::Framework::ButtonElement> m_closeButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_infoButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_useButton;
    std::shared_ptr<UI::Framework::TextElement> m_selTitle;
    std::shared_ptr<UI::Framework::TextElement> m_selQuantity;
    std::shared_ptr<UI::Framework::TextElement> m_selDescription;
    std::shared_ptr<UI::Framework::ImageElement> m_selIcon;
    std::shared_ptr<UI::Framework::TextElement> m_discardTitle;
    std::shared_ptr<UI::Framework::TextElement> m_discardQuantityText;
    std::shared_ptr<UI::Framework::SliderElement> m_discardSlider;
    std::shared_ptr<UI::Framework::ButtonElement> m_discardButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_discardCancelButton;
    std::shared_ptr<UI::Framework::RectElement> m_briefcaseRect;
    std::shared_ptr<UI::Framework::ButtonElement> m_closeBriefcaseButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_openBriefcaseButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_storeButton;
    std::shared_ptr<UI::Framework::SliderElement> m_briefcaseSlider;
    std::shared_ptr<UI::Framework::TextElement> m_keyQuantityText;
    std::shared_ptr<UI::Framework::ImageElement> m_openButtonBg;
    std::shared_ptr<UI::Framework::ImageElement> m_addButtonBg;
    std::shared_ptr<UI::Framework::ImageElement> m_subtractButtonBg;
    std::shared_ptr<UI::Framework::ImageElement> m_keyInfoBg;
    std::shared_ptr<UI::Framework::ImageElement> m_cantAffordNotif;
    std::shared_ptr<UI::Framework::ImageElement> m_briefcaseIconFrame;
    std::array<std::shared_ptr<UI::Framework::ImageElement>, BRIEFCASE_TIER_COUNT> m_tierStars;

    AnswerObserver m_observer;
    Core::ChList _subscriptions;
    std::shared_ptr<VaultController*> m_self; // the replies' weak way back
};

inline constexpr UI::Framework::ControllerRegistrar kVaultControllerRow =
    UI::Framework::ControllerRegistrar::Of<VaultController>("Ruvadi.Scripts.Vault.UI.VaultController");

} // namespace Ruvadi::Economy::Vault
