#pragma once
// The popup "VaultOverflowPopup": a part of the vault is full. In Popup mode it is one step of the popup sequence
// (EvtStartPopup of kind VaultOverflowPopup) and shows the first waiting overflow message, which it consumes when it
// closes; in DirectPurchase mode (EvtVaultExpansionPopup with a vault type) it offers that type's next expansion.
// Either way it shows the type's quantity against its capacity and the next expansion's size and cost, with the
// buttons to buy it (PURCHASE_VAULT_EXPANSION) and to go to the inbox.
//
// Every showing starts without a message of its own, so a showing that found none consumes nothing; whatever a
// showing ends with, the popup sequence is recalled once (after the consume's answer when there was a message to
// consume). A refused purchase keeps the popup open with the status logged; a success closes it. A message seen
// before (same vault type and already-full flag) is consumed without being shown. Made once by the UI framework;
// log group "ui.vault_overflow_popup". Main thread only.

#include "core/ChList.h"
#include "protocol/core/Rpc.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Economy::Vault
{

class VaultOverflowPopupController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "VaultOverflowPopup";
    static constexpr const char* _overCapLocsId = "UI.VaultOverflowPopup.over_capacity_quantity_text";
    static constexpr const char* _underCapLocsId = "UI.VaultOverflowPopup.under_capacity_quantity_text";
    static constexpr const char* _fullTitleText = "UI.VaultOverflowPopup.vop_full_vault_title_text";
    static constexpr const char* _expansionTitleText = "UI.VaultOverflowPopup.vop_expand_vault_title_text";
    static constexpr const char* _quantityTextLocsId = "UI.Label.quantity_format";
    static constexpr const char* _freeTextLocsId = "Store.LOCS_ID_FREE";

    enum class Mode : std::int32_t
    {
        Popup = 0,
        DirectPurchase = 1,
    };

    // A purchase's answer, for the road and the tests: the vault type, the status (nothing: the call failed in
    // transport or could not be sent) and the soft capacity before and after.
    struct PurchaseAnswer
    {
        std::string VaultTypeId;
        std::optional<Protos::StatusCode> Status;
        int CapacityBefore = 0;
        int CapacityAfter = 0;
    };
    using PurchaseObserver = std::function<void(const PurchaseAnswer&)>;

    VaultOverflowPopupController();
    ~VaultOverflowPopupController() override;
    VaultOverflowPopupController(const VaultOverflowPopupController&) = delete;
    VaultOverflowPopupController& operator=(const VaultOverflowPopupController&) = delete;

    void SetPurchaseObserver(PurchaseObserver observer) { m_observer = std::move(observer); }

    void SetInfo(Mode mode, const std::optional<std::string>& vaultTypeId);

    [[nodiscard]] Mode CurrentMode() const { return _currentMode; }
    [[nodiscard]] const std::string& CurrentMessageId() const { return _currMessageId; }
    [[nodiscard]] const std::string& CurrentVaultId() const { return _currentVaultId; }
    [[nodiscard]] bool Showing() const;

    [[nodiscard]] UI::Framework::RectElement& Parent() const { return *m_parent; }
    [[nodiscard]] UI::Framework::RectElement& InboxOnlyRow() const { return *m_inboxRow; }
    [[nodiscard]] UI::Framework::RectElement& InboxExpansionRow() const { return *m_inboxExpansionRow; }
    [[nodiscard]] UI::Framework::RectElement& ExpansionRow() const { return *m_expansionRow; }
    [[nodiscard]] UI::Framework::RectElement& OwnedRow() const { return *m_invItemRect; }
    [[nodiscard]] UI::Framework::TextElement& Title() const { return *m_title; }
    [[nodiscard]] UI::Framework::TextElement& QuantityText() const { return *m_quantity; }
    [[nodiscard]] UI::Framework::TextElement& ExpansionDescription() const { return *m_expansionDesc; }
    [[nodiscard]] UI::Framework::TextElement& OwnedText() const { return *m_costInvQuantity; }
    [[nodiscard]] UI::Framework::TextElement& CostText() const { return *m_costQuantity; }
    [[nodiscard]] UI::Framework::ImageElement& CostIcon() const { return *m_costIcon; }
    [[nodiscard]] UI::Framework::ButtonElement& CloseButton() const { return *m_closeButton; }
    [[nodiscard]] UI::Framework::ButtonElement& ExpandButton() const { return *m_expandButton; }
    [[nodiscard]] UI::Framework::ButtonElement& InboxButton() const { return *m_inboxButton; }

private:
    void ShowPopup();
    void ShowDirectPurchasePopup(const std::string& vaultTypeId);
    void SetupExpansionData();
    void OnExpandButton();
    void OnInboxButton();
    void OnClosePopup();
    void Report(PurchaseAnswer answer) const;

    Mode _currentMode = Mode::Popup;
    std::string _currMessageId;
    std::string _currentVaultId;
    std::vector<std::pair<std::string, bool>> _seenList;

    std::shared_ptr<UI::Framework::RectElement> m_parent;
    std::shared_ptr<UI::Framework::RectElement> m_directPurchaseLook;
    std::shared_ptr<UI::Framework::RectElement> m_inboxRow;
    std::shared_ptr<UI::Framework::RectElement> m_inboxExpansionRow;
    std::shared_ptr<UI::Framework::RectElement> m_expansionRow;
    std::shared_ptr<UI::Framework::RectElement> m_invItemRect;
    std::shared_ptr<UI::Framework::TextElement> m_title;
    std::shared_ptr<UI::Framework::TextElement> m_description;
    std::shared_ptr<UI::Framework::TextElement> m_quantity;
    std::shared_ptr<UI::Framework::TextElement> m_expansionDesc;
    std::shared_ptr<UI::Framework::TextElement> m_costInvQuantity;
    std::shared_ptr<UI::Framework::TextElement> m_costQuantity;
    std::shared_ptr<UI::Framework::ImageElement> m_costIcon;
    std::shared_ptr<UI::Framework::ButtonElement> m_closeButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_expandButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_inboxButton;

    PurchaseObserver m_observer;
    Core::ChList m_subscriptions;
    std::shared_ptr<VaultOverflowPopupController*> m_self; // the replies' weak way back
};

inline constexpr UI::Framework::ControllerRegistrar kVaultOverflowPopupControllerRow =
    UI::Framework::ControllerRegistrar::Of<VaultOverflowPopupController>(
        "Ruvadi.Scripts.Vault.UI.VaultOverflowPopupController");

} // namespace Ruvadi::Economy::Vault
