/*
 * Runs one popup through two entry events. SetInfo stores the mode, resets the shared elements and
 * branches to ShowPopup or ShowDirectPurchasePopup; both set _currentVaultId before
 * SetupExpansionData reads it to fill in quantity, capacity and cost. The buttons then act on what
 * that showing left behind: the purchase uses _currentVaultId, and OnClosePopup uses _currentMode
 * and _currMessageId to choose between announcing the close and consuming a message. Purchase
 * replies come back through a weak handle, since they may arrive after the controller is gone.
 */
#include "economy/vault/VaultOverflowPopupController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "economy/vault/VaultElements.h"
#include "economy/vault/VaultListing.h"
#include "economy/vault/VaultText.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/VaultRpc.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/inventory/VaultOverflowMessage.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IMessageManager.h"
#include "state/api/IVaultManager.h"
#include "ui/framework/api/EvtStartPopup.h"
#include "ui/framework/api/EvtVaultExpansionPopup.h"
#include "ui/framework/api/EvtVaultExpansionPopupClosed.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/PopupUtils.h"

#include <algorithm>

namespace Ruvadi::Economy::Vault
{
namespace
{

namespace Framework = UI::Framework;
using Core::Constants::UIScreenConst;
using MessageKind = Protos::Inventory::ClientMessageProto::TypeOneofCase;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.vault_overflow_popup", Core::LogLevel::Error);
    return s_log;
}

constexpr VaultElements kMake{VaultOverflowPopupController::kId};

// Uses nothing of the controller, so the consume callbacks can call it without capturing the
// popup. Each way out of OnClosePopup leads here.
void Recall()
{
    if (auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get()) // Get: gone at shutdown
        popups->RecallPopups();
}

// False also when there is no UI manager or no current screen, which leaves the inbox button
// enabled.
bool CurrentScreenIs(std::string_view screenId)
{
    const auto* ui = Core::Singleton<Framework::IUIManager>::Get(); // Get: a run without screens
    const auto current = ui != nullptr ? ui->CurrScreen() : nullptr;
    return current != nullptr && current->ScreenId() == screenId;
}

// Gives -1 when there is no vault manager, and a PurchaseAnswer can carry that value in either
// capacity.
int SoftCapacity(const std::string& vaultTypeId)
{
    const auto* vault = Core::Singleton<State::IVaultManager>::Get(); // Get: none before the state managers
    return vault != nullptr ? vault->GetSoftCapacityOfVaultType(vaultTypeId) : -1;
}

} // namespace

VaultOverflowPopupController::VaultOverflowPopupController()
    : BaseController(kId), m_self(std::make_shared<VaultOverflowPopupController*>(this))
{
    m_parent = kMake.Rect("vop_rect_parent", false);
    m_directPurchaseLook = kMake.Rect("vop_rect_parent_direct_purchase", false);
    m_inboxRow = kMake.Rect("vop_inbox_button_layout_rect", false);
    m_inboxExpansionRow = kMake.Rect("vop_inbox_expansion_button_layout_rect", false);
    m_expansionRow = kMake.Rect("vop_expansion_button_layout_rect", false);
    m_invItemRect = kMake.Rect("vop_inv_item_rect", false);
    m_title = kMake.Text("vop_title_text");
    m_description = kMake.Text("desc_text");
    m_quantity = kMake.Text("vop_quantity_text");
    m_expansionDesc = kMake.Text("vop_expansion_desc_text");
    // A stand-by number until SetupExpansionData writes the real amount, which it does only when
    // there is an expansion to offer.
    m_expansionDesc->SetText(std::string(), NumberTokens({-1}));
    m_costInvQuantity = kMake.Text("vop_cost_inv_quantity_text");
    m_costQuantity = kMake.Text("vop_cost_quantity_text");
    m_costIcon = kMake.Image("vop_cost_icon");
    m_closeButton = kMake.Button("vop_close_btn", [this] { OnClosePopup(); });
    m_expandButton = kMake.Button("vop_expand_btn", [this] { OnExpandButton(); });
    m_inboxButton = kMake.Button("vop_inbox_btn", [this] { OnInboxButton(); });

    m_subscriptions = Core::StaticCh<Framework::EvtStartPopup>::Subscribe(
        [this](const Framework::EvtStartPopup& start)
        {
            // A start event of another kind, or one with EnablePanel set, is passed over.
            if (start.PopupType == MessageKind::VaultOverflowPopup && !start.EnablePanel)
                SetInfo(Mode::Popup, std::nullopt);
        });
    m_subscriptions.Move(Core::StaticCh<Framework::EvtVaultExpansionPopup>::Subscribe(
        [this](const Framework::EvtVaultExpansionPopup& open)
        {
            // Without a vault type there is nothing to offer directly, so the event falls back to
            // the first waiting message.
            if (open.VaultTypeId.empty())
                SetInfo(Mode::Popup, std::nullopt);
            else
                SetInfo(Mode::DirectPurchase, open.VaultTypeId);
        }));
}

VaultOverflowPopupController::~VaultOverflowPopupController()
{
    m_subscriptions.Dispose();
    // From here on lock() fails in a purchase reply still under way, which then returns without
    // touching the popup or calling the observer.
    m_self.reset();
}

bool VaultOverflowPopupController::Showing() const
{
    return m_parent->Visible();
}

// The elements are reused between showings, so this undoes what the previous one may have left.
// vaultTypeId matters only for DirectPurchase; in Popup mode the type comes from the message.
void VaultOverflowPopupController::SetInfo(Mode mode, const std::optional<std::string>& vaultTypeId)
{
    // Set before anything is shown, because ShowPopup may call OnClosePopup straight away and that
    // branches on the mode.
    _currentMode = mode;
    _currMessageId.clear(); // a showing consumes only the message it showed itself
    m_parent->SetActive(true, false);
    m_inboxRow->SetActive(false, false);
    // SetupExpansionData only ever disables this button. Without the reset, one expansion the
    // player could not afford would leave it disabled for the next showing.
    m_expandButton->SetInteractable(true);
    if (mode == Mode::DirectPurchase)
    {
        // The rows are chosen before the content is filled in, because SetupExpansionData may
        // replace them with the inbox-only row when no expansion is left.
        m_directPurchaseLook->SetActive(true, false);
        m_expansionRow->SetActive(true, false);
        m_inboxExpansionRow->SetActive(false, false);
        ShowDirectPurchasePopup(vaultTypeId.value_or(std::string()));
        return;
    }
    m_directPurchaseLook->SetActive(false, false);
    m_expansionRow->SetActive(false, false);
    m_inboxExpansionRow->SetActive(true, false);
    ShowPopup();
}

// Takes only the front of the queue; further messages wait for later showings.
void VaultOverflowPopupController::ShowPopup()
{
    const auto* messages = Core::Singleton<State::IMessageManager>::Get(); // Get: none before the state managers
    const auto queue =
        messages != nullptr
            ? messages->GetMessageQueueOfType(Protos::Inventory::Messages::VaultOverflowPopupMessage::kMessageInfo)
            : std::vector<std::string>{};
    if (queue.empty())
    {
        Log().Trace("Cannot find any messages of type VaultOverflowPopup in player inventory.");
        // _currMessageId is still empty from SetInfo, so this close hides the popup and recalls
        // without consuming.
        OnClosePopup();
        return;
    }
    const std::string& id = queue.front();
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: see above
    const auto* record = inventory != nullptr ? inventory->Get<Protos::Inventory::ClientMessageProto>(id) : nullptr;
    if (record == nullptr)
    {
        Log().Warning("Message proto with id {0} is null.", id);
        return;
    }
    if (record->TypeCase() != MessageKind::VaultOverflowPopup)
    {
        Log().Warning("Cannot find message proto with id {0}.", id);
        return;
    }
    const auto& message = record->VaultOverflowPopup();
    // Stored before the check for repeats, since OnClosePopup consumes whatever id is held here.
    _currMessageId = id;
    _currentVaultId = message.VaultTypeId;
    // The flag is part of the key: ("Currencies", false) followed by ("Currencies", true) shows
    // two popups, while a second ("Currencies", true) is consumed unseen. The list is never
    // cleared, so this holds for the controller's lifetime.
    const std::pair<std::string, bool> seen{message.VaultTypeId, message.WasVaultAlreadyFull};
    if (std::find(_seenList.begin(), _seenList.end(), seen) != _seenList.end())
    {
        OnClosePopup(); // consumes this message without showing it
        return;
    }
    _seenList.push_back(seen);
    m_parent->SetActive(true, false);
    m_title->SetText(_fullTitleText, Token(Framework::TokenTypeEnum::VaultType, message.VaultTypeId));
    m_description->SetActive(true);
    // Decided once per showing; OnInboxButton checks the screen again at the click.
    m_inboxButton->SetInteractable(!CurrentScreenIs(UIScreenConst::InboxId));
    SetupExpansionData();
}

void VaultOverflowPopupController::ShowDirectPurchasePopup(const std::string& vaultTypeId)
{
    _currentVaultId = vaultTypeId;
    m_title->SetText(_expansionTitleText, Token(Framework::TokenTypeEnum::VaultType, vaultTypeId));
    // The description belongs to the overflow message; ShowPopup switches it back on.
    m_description->SetActive(false);
    SetupExpansionData();
}

void VaultOverflowPopupController::SetupExpansionData()
{
    const auto* vault = Core::Singleton<State::IVaultManager>::Get(); // Get: none before the state managers
    // The sum over all the player's items of this type, not the amount of a single item.
    const std::int64_t quantity = ListVaultType(_currentVaultId).Quantity;
    const std::int64_t capacity = vault != nullptr ? vault->GetSoftCapacityOfVaultType(_currentVaultId) : -1;
    // Exactly full still counts as under: 100 of 100 takes the under-capacity text, 101 of 100 the
    // over-capacity one.
    m_quantity->SetText(quantity > capacity ? _overCapLocsId : _underCapLocsId, NumberTokens({quantity, capacity}));
    const int amount = vault != nullptr ? vault->GetNextVaultExpansionAmount(_currentVaultId) : 0;
    bool costBoxExists = false;
    const auto cost = vault != nullptr ? vault->GetNextVaultExpansionCost(_currentVaultId, costBoxExists)
                                       : std::optional<Protos::Gmt::CostItem>{};
    // Two results make three cases: a cost means a priced expansion, a cost box without a cost
    // means a free one, and neither means there is nothing more to buy.
    const bool available = cost.has_value() || costBoxExists;
    m_expansionDesc->SetActive(available);
    m_costIcon->SetActive(available);
    m_costInvQuantity->SetActive(available);
    if (!available)
    {
        // Both expansion rows are hidden, whichever one the mode had chosen, and only the way to
        // the inbox remains.
        m_expansionRow->SetActive(false, false);
        m_inboxExpansionRow->SetActive(false, false);
        m_inboxRow->SetActive(true, false);
        return;
    }
    m_expansionDesc->SetText(std::string(), NumberTokens({amount}));
    if (cost)
    {
        m_costIcon->SetImagePath(UI::Screens::PopupUtils::GetRewardImagePath(cost->RefViItem), {});
        const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: see above
        const auto* held =
            inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerVaultItem>(cost->RefViItem) : nullptr;
        // No record of the cost item means the player owns 0 of it.
        const std::int32_t owned = held != nullptr ? held->Quantity : 0;
        m_costInvQuantity->SetText(std::to_string(owned), {});
        m_costQuantity->SetText(_quantityTextLocsId, NumberTokens({cost->Count}));
        // Owning 40 against a cost of 50 disables the button; owning exactly 50 leaves it enabled.
        if (owned < cost->Count)
            m_expandButton->SetInteractable(false);
        m_invItemRect->SetActive(true, false);
        m_costIcon->SetActive(true);
        return;
    }
    // A free expansion: a cost box without items.
    m_invItemRect->SetActive(false, false);
    // The icon was switched on above for either kind of offer, but a free one has no item to
    // picture.
    m_costIcon->SetActive(false);
    m_costQuantity->SetText(_freeTextLocsId, {});
}

void VaultOverflowPopupController::OnExpandButton()
{
    // Blocks a second click while the request is under way. The reply, the exception and the
    // failed send each enable the button again.
    m_expandButton->SetInteractable(false);
    Protos::Rpc::PurchaseVaultExpansionRequestProto request;
    request.VaultType = _currentVaultId;
    // Taken before sending, because _currentVaultId may belong to another showing by the time the
    // answer comes.
    const PurchaseAnswer sent{.VaultTypeId = _currentVaultId, .CapacityBefore = SoftCapacity(_currentVaultId)};
    // m_self owns only a pointer to the controller, so a reply that locks it does not keep the
    // controller alive; it merely learns whether the controller still exists.
    const std::weak_ptr<VaultOverflowPopupController*> self = m_self;
    const auto result = SendVaultRequest<Protos::Rpc::PurchaseVaultExpansionResponseProto>(
        request,
        [self, sent](const Protos::Rpc::PurchaseVaultExpansionResponseProto& reply)
        {
            const auto alive = self.lock();
            if (alive == nullptr)
                return;
            auto& popup = **alive;
            Log().Trace("Purchase Vault Expansion Result: {0}", Protocol::EnumNameOrNumber(reply.Result));
            popup.m_expandButton->SetInteractable(true);
            // The captured value is const inside the lambda, so the answer is filled in on a copy.
            PurchaseAnswer answer = sent;
            answer.Status = reply.Result;
            // Read from the manager again at the time of the reply, for a refusal as well as a
            // success.
            answer.CapacityAfter = SoftCapacity(sent.VaultTypeId);
            if (reply.Result == Protos::StatusCode::SUCCESS)
                popup.OnClosePopup();
            else // refused: the popup stays open, and nothing changed
                Log().Error("Purchase Vault Expansion refused: {0}", Protocol::EnumNameOrNumber(reply.Result));
            // Reported after the close, so on success the observer finds the popup already hidden.
            popup.Report(std::move(answer));
        },
        [self, sent](const Platform::Network::RpcException& error)
        {
            const auto alive = self.lock();
            if (alive == nullptr)
                return;
            auto& popup = **alive;
            Log().Error("Purchase Vault Expansion Exception: {0}", error.what());
            popup.m_expandButton->SetInteractable(true);
            // Unlike a refusal, an exception closes the popup, and in Popup mode that also
            // consumes the message.
            popup.OnClosePopup();
            PurchaseAnswer answer = sent;
            // Status stays empty to mark the failed call, and the capacity is reported as
            // unchanged.
            answer.CapacityAfter = sent.CapacityBefore;
            popup.Report(std::move(answer));
        });
    // The request could not be sent: the popup stays open with its message unconsumed, and the
    // player can press the button again.
    if (!result)
    {
        Log().Error("Purchase Vault Expansion Exception: {0}", result.Error().Message);
        m_expandButton->SetInteractable(true);
        PurchaseAnswer answer = sent;
        answer.CapacityAfter = sent.CapacityBefore;
        Report(std::move(answer));
    }
}

void VaultOverflowPopupController::OnInboxButton()
{
    // Needed besides the disabled button: that state is set only in ShowPopup, so a direct
    // purchase showing may carry an older one.
    if (CurrentScreenIs(UIScreenConst::InboxId))
        return;
    OnClosePopup();
    if (auto* ui = Core::Singleton<Framework::IUIManager>::Get()) // Get: a run without screens
        ui->Push(std::make_shared<Framework::UIScreenData>(std::string(UIScreenConst::InboxId),
                                                           Framework::UIScreenData::ContextMap{}, true, std::nullopt,
                                                           false, std::string()));
}

// Shared by the close button, the inbox button, a finished purchase and the showings that have
// nothing to show. The popup is hidden at once, while the recall may have to wait for the server.
void VaultOverflowPopupController::OnClosePopup()
{
    m_parent->SetActive(false, false);
    m_directPurchaseLook->SetActive(false, false);
    if (_currentMode == Mode::DirectPurchase)
    {
        // This mode has no message to consume, so whoever listens for the close is told and the
        // recall follows immediately.
        Core::StaticCh<Framework::EvtVaultExpansionPopupClosed>::Send(Framework::EvtVaultExpansionPopupClosed{});
        Recall();
        return;
    }
    if (_currMessageId.empty()) // this showing found no message: nothing to consume, the sequence goes on
    {
        Recall();
        return;
    }
    auto* messages = Core::Singleton<State::IMessageManager>::Get(); // Get: checked when the message was found
    // Emptied before the request goes out, so a second close during the wait cannot consume the
    // same message twice.
    const std::string id = std::exchange(_currMessageId, std::string());
    if (messages == nullptr)
    {
        Recall();
        return;
    }
    // The recall waits for the answer, and both callbacks make it, so a failed consume does not
    // stall the sequence. Should the message still be queued next time, its pair is already in
    // _seenList and it is consumed again without being shown.
    messages->ConsumeMessage(
        Protos::Inventory::Messages::VaultOverflowPopupMessage::kMessageInfo, id,
        [](const Protos::Rpc::ConsumeMessageResponseProto& reply)
        {
            Log().Trace("popup message consume result: {0}", Protocol::EnumNameOrNumber(reply.Status));
            Recall();
        },
        [](const std::string& error)
        {
            Log().Error("popup msg consume RPC exception {0}", error);
            Recall();
        });
}

void VaultOverflowPopupController::Report(PurchaseAnswer answer) const
{
    // The observer is optional; without one the answer is dropped.
    if (m_observer)
        m_observer(answer);
}

} // namespace Ruvadi::Economy::Vault
