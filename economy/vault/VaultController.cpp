/*
 * Runs the vault screen: a tab lists the held items of one vault type as tiles, and a tapped tile
 * opens the item panel or the briefcase overview. Inventory updates refill the tabs, reusing tiles
 * by position. The selection is a pair, the item id and a copy of its template; the panels are
 * filled from it, the use, discard and open buttons act on it, and closing a panel clears both.
 * Server replies return through a weak handle, so a late one does nothing, and outcomes go to an
 * optional observer. Leaving takes two steps: the hide animation, then the pop on its
 * notification.
 */
#include "economy/vault/VaultController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "economy/rewards/IBriefcaseManager.h"
#include "economy/vault/VaultElements.h"
#include "economy/vault/VaultItemSubController.h"
#include "economy/vault/VaultListing.h"
#include "economy/vault/VaultText.h"
#include "engine/tween/Animator.h"
#include "platform/network/IGameRpc.h"
#include "progression/api/ITutorialManager.h"
#include "protocol/gamerpc/BriefcaseRpc.msg.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "protocol/gamerpc/VaultRpc.msg.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IConsumableManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IVaultManager.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/RewardDisplayType.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/RectElementBadge.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

namespace Ruvadi::Economy::Vault
{
namespace
{

namespace Framework = UI::Framework;
using Core::Constants::UIScreenConst;
using ItemKind = Protos::Gmt::VaultItemProto::TypeOneofCase;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.vault_controller", Core::LogLevel::Error);
    return s_log;
}

// Puts a number into an element id pattern: "vault_tab_{0}_button" with 1 gives
// vault_tab_1_button.
std::string Numbered(const char* pattern, int n)
{
    return Core::Format(pattern, n);
}

// Holds the controller id once, so the helpers below take only the element's own id.
constexpr VaultElements kMake{VaultController::kId};

std::shared_ptr<Framework::RectElement> Rect(std::string id, bool active)
{
    return kMake.Rect(std::move(id), active);
}
std::shared_ptr<Framework::TextElement> Text(std::string id)
{
    return kMake.Text(std::move(id));
}
std::shared_ptr<Framework::ImageElement> Image(std::string id)
{
    return kMake.Image(std::move(id));
}
std::shared_ptr<Framework::ButtonElement> Button(std::string id, std::function<void()> onClick, std::string label = {})
{
    return kMake.Button(std::move(id), std::move(onClick), std::move(label));
}
std::shared_ptr<Framework::SliderElement> Slider(std::string id, std::function<void(float)> onChanged)
{
    return kMake.Slider(std::move(id), std::move(onChanged));
}

int AnimatorHash(const char* name)
{
    return Engine::Animator::StringToHash(name);
}

// Slider values arrive as floats and are truncated toward zero; a value that is no number or out of range is 0.
std::int32_t Truncated(float value)
{
    // The test is negated so that NaN, which fails both comparisons, also gives 0; casting NaN or
    // an out-of-range float to an integer is undefined behaviour. The upper bound is 2^31 because
    // the largest int32 has no exact float. For example, 2.9 becomes 2 and 3e9 becomes 0.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return static_cast<std::int32_t>(value);
}

// Answers 0 both for an item that is not held and before there is an inventory, so callers need no
// null check.
std::int32_t HeldQuantity(std::string_view itemId)
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the first login
    const auto* held = inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerVaultItem>(itemId) : nullptr;
    return held != nullptr ? held->Quantity : 0;
}

// Answers null for an empty id, an absent template manager or an unknown id; OnItemSelected and
// OnItemDiscard stop on null before they touch the selection.
const Protos::Gmt::VaultItemProto* ItemTemplate(std::string_view itemId)
{
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates arrive
    return templates != nullptr && !itemId.empty() ? templates->TryGet<Protos::Gmt::VaultItemProto>(itemId) : nullptr;
}

UI::Screens::IBadgeDisplayManager* Badges()
{
    return Core::Singleton<UI::Screens::IBadgeDisplayManager>::Get(); // Get: a run without the badge system
}

// The UI's colour configuration; null until the UI manager has started (the colours are then left as they are).
const Framework::ColorConfig* Colors()
{
    const auto* ui = Core::Singleton<Framework::IUIManager>::Get(); // Get: a run without screens
    return ui != nullptr ? ui->ColorConfig() : nullptr;
}

// Asks the UI manager which screen is current and answers false when there is no manager or no
// screen.
bool CurrentScreenIs(std::string_view screenId)
{
    const auto* ui = Core::Singleton<Framework::IUIManager>::Get(); // Get: a run without screens
    const auto current = ui != nullptr ? ui->CurrScreen() : nullptr;
    return current != nullptr && current->ScreenId() == screenId;
}

} // namespace

// Builds the elements first, then registers badges and subscribes, and fills the tabs last,
// because SetupAllTabs writes to the elements of every tab. Button and slider callbacks capture
// this directly; m_self serves the callbacks handed to tiles and server requests, which may still
// be held elsewhere when the controller is gone.
VaultController::VaultController() : BaseController(kId), m_self(std::make_shared<VaultController*>(this))
{
    m_animator = Framework::MakeElement<Framework::AnimatorElement>(std::string("vault_animator"), std::string(kId));
    m_backButton = Button("vault_back_button", [this] { OnBackButton(); });
    for (int p = 0; p < TAB_COUNT; ++p)
    {
        // Pages count from 0 in the code and from 1 in the element ids, so page 0 is vault_tab_1,
        // the one that starts enabled.
        const int n = p + 1;
        auto& tab = m_tabs[static_cast<std::size_t>(p)];
        tab.Button = Button(Numbered("vault_tab_{0}_button", n), [this, p] { OnTabButtonPressed(p); });
        tab.EnabledRect = Rect(Numbered("vault_tab_{0}_enabled_rect", n), n == 1);
        tab.DisabledRect = Rect(Numbered("vault_tab_{0}_disabled_rect", n), n != 1);
        tab.TabTitle = Text(Numbered("vault_tab_{0}_title_text", n));
        tab.PageTitle = Text(Numbered("vault_pg_{0}_title_text", n));
        tab.Icon = Image(Numbered("vault_tab_{0}_icon", n));
        tab.Badge = std::make_shared<UI::Screens::RectElementBadge>(Numbered("tab{0}_badge_rect", n), kId, false);
        tab.List = Framework::MakeElement<Framework::ListElement>(
            std::string(kPages[static_cast<std::size_t>(p)].ListId), std::string(kId));
        tab.Capacity = Text(Numbered("vault_pg_{0}_capacity_num_text", n));
    }
    m_selectedItemRect = Rect("vault_selected_item_rect", false);
    m_itemInfoRect = Rect("vault_item_info_rect", true);
    m_discardItemRect = Rect("vault_discard_item_rect", true);
    m_closeButton = Button("vault_selected_item_close_button", [this] { OnSelectedItemCloseButton(); });
    m_infoButton = Button("vault_sel_item_info_button", {}, "i");
    m_useButton = Button("vault_sel_item_use_button", [this] { OnSelectedItemUseButton(); });
    m_selTitle = Text("vault_sel_item_title");
    m_selQuantity = Text("vault_sel_item_quantity");
    m_selDescription = Text("vault_sel_item_desc");
    m_selIcon = Image("vault_sel_item_icon");
    m_discardTitle = Text("vault_discard_item_title");
    m_discardQuantityText = Text("vault_discard_item_quantity_text");
    m_discardSlider = Slider("vault_discard_slider", [this](float value) { OnDiscardSliderValueChanged(value); });
    m_discardButton = Button("vault_discard_item_discard_button", [this] { OnDiscardButton(); });
    // Cancelling a discard is the same as closing the item panel: the forms are hidden and the
    // selection is cleared.
    m_discardCancelButton = Button("vault_discard_item_cancel_button", [this] { OnSelectedItemCloseButton(); });
    m_briefcaseRect = Rect("rect_vault_selected_briefcase_item", false);
    m_closeBriefcaseButton = Button(
        "btn_close_selected_briefcase_item", [this] { OnCloseBriefcaseButton(); }, "UI.Common.CloseButton_label");
    m_openBriefcaseButton = Button("btn_open_selected_briefcase_item", [this] { OnOpenBriefcaseButton(); });
    m_storeButton = Button("btn_briefcase_overview_store", [this] { OnStoreButton(); });
    m_briefcaseSlider =
        Slider("slider_selected_briefcase_item", [this](float value) { OnBriefcaseSliderValueChanged(value); });
    m_keyQuantityText = Text("txt_briefcase_key_quantity_info");
    m_openButtonBg = Image("img_open_selected_briefcase_item_button_bg");
    m_addButtonBg = Image("img_briefcase_add_button_bg");
    m_subtractButtonBg = Image("img_briefcase_subtract_button_bg");
    m_keyInfoBg = Image("img_key_info_bg");
    m_cantAffordNotif = Image("img_cant_afford_notif");
    m_briefcaseIconFrame = Image("img_briefcase_icon_frame");
    for (int k = 0; k < BRIEFCASE_TIER_COUNT; ++k)
        m_tierStars[static_cast<std::size_t>(k)] = Image(Numbered("img_briefcase_tier_star_{0}", k + 1));

    // A tab's badge is registered with the item ids its page holds now; SetupTab later replaces
    // that list under the same badge id.
    if (auto* badges = Badges())
        for (int p = 0; p < TAB_COUNT; ++p)
        {
            const auto& tab = m_tabs[static_cast<std::size_t>(p)];
            badges->AddFeatureBadgeDisplay(kBadgeFeature, tab.Badge->Id, tab.Badge, PageItemIds(p));
        }

    // This subscription is assigned and the following ones are moved in, so it has to stay first:
    // an assignment after them would replace what was collected.
    _subscriptions = Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([this](const State::EvtInventoryUpdated&)
                                                                           { SetupAllTabs(); });
    _subscriptions.Move(Core::StaticCh<Framework::EvtScreenOpened>::Subscribe(
        [this](const Framework::EvtScreenOpened&)
        {
            // The event itself is not examined; the current screen decides whether the opening
            // concerns the vault.
            if (CurrentScreenIs(UIScreenConst::VaultId))
                OnScreenOpened();
        }));
    _subscriptions.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&)
        {
            const auto* tutorial = Core::Singleton<Progression::ITutorialManager>::Get(); // Get: no tutorial
            // The system back key is ignored while a tutorial is running; without a tutorial
            // manager it acts like the back button.
            if (CurrentScreenIs(UIScreenConst::VaultId) &&
                (tutorial == nullptr || !tutorial->CurrentTutorialId().has_value()))
                OnBackButton();
        }));
    // The screen is popped on this notification, not by the back button itself; without it the
    // vault would stay open after its hide animation.
    m_animator->SubscribeToNotification(HIDE_NOTIFICATION,
                                        [this](const Framework::AnimatorUIControlNotification&) { OnHideComplete(); });
    m_cantAffordNotif->SetActive(false);
    SetupAllTabs();
}

// Event subscriptions go first, so no event reaches a controller that is being taken apart.
// Resetting m_self then expires the weak handles held by tiles and pending server callbacks, whose
// lock fails from here on, and only after that are the tiles disposed.
VaultController::~VaultController()
{
    _subscriptions.Dispose();
    m_self.reset();
    for (auto& tiles : _itemSubControllers)
        for (auto& tile : tiles)
            tile->Dispose();
}

Framework::TextElement& VaultController::CapacityText(int page) const
{
    // An out-of-range page throws here, in contrast to SetupTab, which ignores it.
    return *m_tabs.at(static_cast<std::size_t>(page)).Capacity;
}

Framework::ListElement& VaultController::PageList(int page) const
{
    return *m_tabs.at(static_cast<std::size_t>(page)).List;
}

// Precondition: page lies between 0 and TAB_COUNT - 1, as it indexes kPages directly.
std::vector<std::string> VaultController::PageItemIds(int page) const
{
    return ListVaultType(kPages[static_cast<std::size_t>(page)].VaultType).ItemIds;
}

void VaultController::SetupAllTabs()
{
    for (int p = 0; p < TAB_COUNT; ++p)
        SetupTab(p);
}

// Brings one page in line with the inventory. Tiles belong to positions, not to items. Example:
// tiles showing A, B, C when only A and C are still held: tile 0 stays, tile 1 changes from B to C
// and takes over C's badge registration, tile 2 is disposed, and only B's badge is cleared.
void VaultController::SetupTab(int page)
{
    if (page < 0 || page >= TAB_COUNT)
        return;
    const auto& row = kPages[static_cast<std::size_t>(page)];
    auto& tab = m_tabs[static_cast<std::size_t>(page)];
    auto& tiles = _itemSubControllers[static_cast<std::size_t>(page)];
    const VaultTypeContents held = ListVaultType(row.VaultType);
    const std::vector<std::string>& ids = held.ItemIds;
    auto* badges = Badges();
    if (badges != nullptr)
        badges->ReplaceFeatureContextList(tab.Badge->Id, ids);

    // The shown ids are copied before the loop gives tiles new items; afterwards nothing would
    // tell which items left the page.
    std::vector<std::string> before;
    before.reserve(tiles.size());
    for (const auto& tile : tiles)
        before.push_back(tile->ItemId());

    bool changed = false;
    const std::weak_ptr<VaultController*> self = m_self;
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        if (i < tiles.size())
        {
            // A tile that already shows the right item is left untouched, its badge registration
            // included.
            if (tiles[i]->ItemId() == ids[i])
                continue;
            tiles[i]->UpdateItemId(ids[i]);
        }
        else
        {
            // The tile's id is made of the page's list id, the prefix and the position, so it
            // stays the same when UpdateItemId changes the item.
            tiles.push_back(std::make_shared<VaultItemSubController>(
                Core::Format("{0}.{1}{2}", row.ListId, row.TilePrefix, i), kId, ids[i],
                [self](const std::string& itemId)
                {
                    if (const auto alive = self.lock())
                        (*alive)->OnItemSelected(itemId);
                },
                [self](const std::string& itemId)
                {
                    if (const auto alive = self.lock())
                        (*alive)->OnItemDiscard(itemId);
                }));
            changed = true;
        }
        // The tile now showing the item carries its badge registration.
        if (badges != nullptr)
            badges->AddOrUpdateBadgeDisplay(kBadgeFeature, ids[i], tiles[i]);
    }
    // Ids fill the positions from 0 without gaps, so the surplus tiles are those at the end; each
    // is disposed before it is dropped.
    while (tiles.size() > ids.size())
    {
        tiles.back()->Dispose();
        tiles.pop_back();
        changed = true;
    }
    // Only the items that left the page give up their registration, which consumes their new-item badges.
    if (badges != nullptr)
    {
        // Comparing with the new ids, not with positions, spares the badge of an item that merely
        // moved to another tile.
        const std::set<std::string> now(ids.begin(), ids.end());
        for (const auto& id : before)
            if (!id.empty() && !now.contains(id))
                badges->ClearBadgeAndRemoveBadgeDisplay(kBadgeFeature, id);
    }
    // The list needs new data only when the number of tiles changed; otherwise it already holds
    // the same tile objects, which were updated in place. It receives a vector of its own, so
    // later push_back and pop_back calls on tiles do not alter what it was given.
    if (changed)
    {
        auto list =
            std::make_shared<std::vector<std::shared_ptr<Framework::ISubController>>>(tiles.begin(), tiles.end());
        tab.List->SetListData(std::move(list));
    }

    const std::string title = VaultTableKey(Framework::GeneralFieldEnum::Name, row.VaultType);
    tab.TabTitle->SetText(title, {});
    tab.PageTitle->SetText(title, {});
    tab.Icon->SetImageFromAtlas(row.TabIcon, ICON_ATLAS);

    const auto* vault = Core::Singleton<State::IVaultManager>::Get(); // Get: none before the state managers
    const std::int64_t capacity = vault != nullptr ? vault->GetSoftCapacityOfVaultType(row.VaultType) : -1;
    const std::int64_t quantity = held.Quantity;
    // A capacity below 1, including the -1 used without a vault manager, means no limit: the text
    // shows the quantity alone, in the under-capacity colour.
    if (capacity < 1)
    {
        tab.Capacity->SetText(VAULT_CAPACITY_NO_LIMIT_LOCS_KEY, NumberTokens({quantity}));
        if (const auto* colors = Colors())
            tab.Capacity->SetColor(colors->VaultUnderCapacityTextColor);
        return;
    }
    // Reaching the capacity already counts as over: 50 of 50 takes the over-capacity colour, 49 of
    // 50 the under-capacity one.
    if (const auto* colors = Colors())
        tab.Capacity->SetColor(quantity < capacity ? colors->VaultUnderCapacityTextColor
                                                   : colors->VaultOverCapacityTextColor);
    tab.Capacity->SetText(VAULT_CAPACITY_LOCS_KEY, NumberTokens({quantity, capacity}));
}

// Runs once the vault is the current screen: starts the show animation, closes forms left open
// from an earlier visit, then starts the popup sequence and refreshes the new-item badges.
void VaultController::OnScreenOpened()
{
    Log().Info("Opened Vault");
    m_animator->SetTrigger(AnimatorHash(ANIMATOR_SHOW_PARAM));
    HideForms();
    if (auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get()) // Get: a run without popups
        popups->StartPopupSequence();
    if (auto* badges = Badges())
        badges->UpdateBadges({kBadgeFeature});
}

// Closes both the info and the discard form, so that a caller can then open just one of them;
// m_selectedItemRect is switched separately by the callers.
void VaultController::HideForms()
{
    m_itemInfoRect->SetActive(false, false);
    m_discardItemRect->SetActive(false, false);
}

// Id and template are dropped together because the handlers differ in which one they test: discard
// and open return without an id, while use and the briefcase cost need the template.
void VaultController::ClearSelection()
{
    _currentItemId.reset();
    _currentVaultItemProto.reset();
}

void VaultController::OnItemSelected(const std::string& itemId)
{
    const auto* item = ItemTemplate(itemId);
    if (item == nullptr)
    {
        Log().Warning("[OnItemSelected] The vault item {0} has no template: nothing opens", itemId);
        return;
    }
    // SetSelectedItem reads this copy to decide whether the use button is shown, so it has to be
    // in place before that call.
    _currentVaultItemProto = *item;
    HideForms();
    if (!SetSelectedItem(itemId))
        return;
    // A briefcase gets its own overview, the other kinds the info form. Either opens only after
    // SetSelectedItem has confirmed that the item is still held.
    if (item->TypeCase() == ItemKind::BriefcaseData)
        UpdateBriefcaseOverview();
    else
    {
        m_itemInfoRect->SetActive(true, false);
        m_selectedItemRect->SetActive(true, false);
    }
    // Opening an item counts as having seen it, so its new-item badge goes; an item that could not
    // be selected has returned above and keeps its registration.
    if (auto* badges = Badges())
        badges->ClearBadgeAndRemoveBadgeDisplay(kBadgeFeature, itemId);
}

// Makes a held item the current one and fills the texts, icon and slider range for the info and
// discard forms alike. The caller must have set _currentVaultItemProto first. False means the item
// is gone: both panels are closed and the selection, the template copy included, is cleared.
bool VaultController::SetSelectedItem(const std::string& itemId)
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the first login
    const auto* held = inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerVaultItem>(itemId) : nullptr;
    if (held == nullptr) // gone between the tap and now: the panel closes
    {
        Log().Warning("[SetSelectedItem] The vault item {0} is no longer held: the panel closes", itemId);
        // Both panels are closed because the item may be of either kind; each call also clears the
        // selection.
        OnSelectedItemCloseButton();
        OnCloseBriefcaseButton();
        return false;
    }
    _currentItemId = itemId;
    const std::int32_t quantity = held->Quantity;
    m_selTitle->SetText(VaultTableKey(Framework::GeneralFieldEnum::Name, itemId), {});
    m_selDescription->SetText(VaultTableKey(Framework::GeneralFieldEnum::Description, itemId), {});
    m_selQuantity->SetText(ITEM_QUANTITY_LOCS_KEY, NumberTokens({quantity}));
    m_discardTitle->SetText(std::string(), Token(Framework::TokenTypeEnum::VaultItem, itemId));
    m_selIcon->SetImagePath(Framework::UIAssetLoadHelper::GetVaultItemIconId(itemId), {});
    // The button is shown only when the template allows use from this screen and at least one unit
    // is held.
    m_useButton->SetActive(_currentVaultItemProto && _currentVaultItemProto->UsableInVaultScreen && quantity > 0);
    // The range runs from one unit to the whole stack: 12 held gives 1 to 12.
    m_discardSlider->SetMinAndMax(1.0f, static_cast<float>(quantity));
    return true;
}

// Opens the item panel with the discard form in place of the info form. An item without a
// template, or one marked as not discardable, is ignored without a message.
void VaultController::OnItemDiscard(const std::string& itemId)
{
    const auto* item = ItemTemplate(itemId);
    if (item == nullptr || item->CannotBeDiscarded)
        return;
    _currentVaultItemProto = *item;
    HideForms();
    // The rects are shown before SetSelectedItem is called: if the item is gone, that call hides
    // them again, whereas the reverse order would leave a panel open with no selection behind it.
    m_discardItemRect->SetActive(true, false);
    m_selectedItemRect->SetActive(true, false);
    SetSelectedItem(itemId);
}

void VaultController::OnDiscardSliderValueChanged(float value)
{
    _currentDiscardQuantity = Truncated(value);
}

// Sends the current item and slider quantity to the server and changes nothing on screen until the
// reply. A rejected reply, a failed call and a request that could not be sent leave the panel open
// and go to the observer.
void VaultController::OnDiscardButton()
{
    if (!_currentItemId)
        return;
    Protos::Rpc::DiscardVaultItemRequestProto request;
    request.ItemId = *_currentItemId;
    request.DiscardQuantity = _currentDiscardQuantity;
    // Captured by value, so the report names the item and amount that were requested even if the
    // selection or the slider has changed before the reply.
    const Answer sent{.Call = "discard", .ItemId = *_currentItemId, .Quantity = _currentDiscardQuantity};
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: without the client nothing is sent
    const std::weak_ptr<VaultController*> self = m_self;
    // Without a client the expression gives a failed result, so that case takes the same path
    // below as a request that could not be sent.
    const auto result = rpc != nullptr
                            ? rpc->Send<Protos::Rpc::DiscardVaultItemResponseProto>(
                                  request,
                                  [self, sent](const Protos::Rpc::DiscardVaultItemResponseProto& reply)
                                  {
                                      const auto alive = self.lock();
                                      if (alive == nullptr)
                                          return;
                                      auto& controller = **alive;
                                      // Only a success refills the tabs and closes the panel; the
                                      // status is reported in either case.
                                      if (reply.Result == Protos::StatusCode::SUCCESS)
                                      {
                                          controller.SetupAllTabs();
                                          controller.HideForms();
                                          controller.m_selectedItemRect->SetActive(false, false);
                                      }
                                      Answer answer = sent;
                                      answer.Status = reply.Result;
                                      controller.Report(std::move(answer));
                                  },
                                  [self, sent](const Platform::Network::RpcException&)
                                  {
                                      // There is no reply to take a status from, so the answer is
                                      // reported as it was prepared before sending.
                                      if (const auto alive = self.lock())
                                          (*alive)->Report(sent);
                                  })
                            : Core::Result<std::int32_t>::Fail(Core::ErrorCode::NotFound, "no game RPC client");
    if (!result)
    {
        Log().Error("[OnDiscardButton] The discard of {0} could not be sent", sent.ItemId);
        Report(sent);
    }
}

// Uses one unit of the selected item through the consumable manager. The checks come in order:
// usable from this screen, a suitable kind, a manager, and the manager's own consent; if one
// fails, nothing is requested and the panel stays as it is.
void VaultController::OnSelectedItemUseButton()
{
    const std::string itemId = _currentItemId.value_or(std::string());
    Log().Trace("Trying to use item {0}", itemId);
    if (!_currentVaultItemProto || !_currentVaultItemProto->UsableInVaultScreen)
    {
        Log().Error("Cannot use item {0}", itemId);
        return;
    }
    // Items with consume effects or with no type data go on; other kinds, briefcases among them,
    // end here without a message.
    const auto kind = _currentVaultItemProto->TypeCase();
    if (kind != ItemKind::ConsumeEffects && kind != ItemKind::None)
        return;
    auto* consumables = Core::Singleton<State::IConsumableManager>::Get(); // Get: none before the state managers
    if (consumables == nullptr)
        return;
    // The check may throw, and it runs before the button is disabled, so none of the early returns
    // leaves the button disabled.
    try
    {
        if (!consumables->CanConsumeItem(itemId, 1, {}))
            return;
    }
    catch (const std::exception& error) // the item or its requirement has no template
    {
        Log().Error("Cannot use item {0}: {1}", itemId, error.what());
        return;
    }
    // Keeps a second tap from sending another request while this one is under way; the success and
    // failure callbacks both enable the button again.
    m_useButton->SetInteractable(false);
    const std::weak_ptr<VaultController*> self = m_self;
    // The callbacks work with the captured itemId, because closing the panel clears _currentItemId
    // before the report is made.
    consumables->ConsumeItem(
        itemId, 1, nullptr,
        [self, itemId](const Protos::Rpc::ConsumeItemsResponseProto& reply)
        {
            const auto alive = self.lock();
            if (alive == nullptr)
                return;
            auto& controller = **alive;
            controller.m_useButton->SetInteractable(true);
            Log().Trace("Consumption succeeded for item {0}", itemId);
            controller.OnSelectedItemCloseButton();
            controller.Report({.Call = "use", .ItemId = itemId, .Quantity = 1, .Status = reply.Status});
        },
        [self, itemId]
        {
            const auto alive = self.lock();
            if (alive == nullptr)
                return;
            auto& controller = **alive;
            controller.m_useButton->SetInteractable(true);
            Log().Error("Consumption failed for item {0}", itemId);
            controller.OnSelectedItemCloseButton();
            controller.Report({.Call = "use", .ItemId = itemId, .Quantity = 1});
        });
}

// Serves the close button, the discard form's cancel button, the end of a use and the loss of the
// selected item; the selection is cleared in each case.
void VaultController::OnSelectedItemCloseButton()
{
    HideForms();
    m_selectedItemRect->SetActive(false, false);
    ClearSelection();
}

// Fills the overview for the current briefcase and shows it last, once its values are in place.
// With 4 affordable the slider runs from 1 to 4 and starts at 4; with none it is fixed at 0 to 0
// and the store button appears.
void VaultController::UpdateBriefcaseOverview()
{
    m_cantAffordNotif->SetActive(false);
    const std::string itemId = _currentItemId.value_or(std::string());
    const auto* briefcases = Core::Singleton<Rewards::IBriefcaseManager>::Get(); // Get: none before its system
    _currentBriefcaseCanAfford = briefcases != nullptr ? briefcases->GetMaxBriefcaseCountCanAfford(itemId) : 0;
    if (_currentBriefcaseCanAfford < 1)
        m_briefcaseSlider->SetMinAndMax(0.0f, 0.0f);
    else
    {
        m_briefcaseSlider->SetMinAndMax(1.0f, static_cast<float>(_currentBriefcaseCanAfford));
        m_briefcaseSlider->SetValue(static_cast<float>(_currentBriefcaseCanAfford));
        // Stored directly, so the cost computed below uses the new amount without relying on the
        // slider's callback.
        _currentOpenBriefcaseQuantity = _currentBriefcaseCanAfford;
    }
    const auto* vault = Core::Singleton<State::IVaultManager>::Get(); // Get: none before the state managers
    const int keyCapacity = vault != nullptr ? vault->GetSoftCapacityOfVaultType(KEYS_VAULT_TYPE) : -1;
    // Shows the keys held against the soft capacity of the keys' vault type, in the same text
    // format as a tab with a limit.
    m_keyQuantityText->SetText(VAULT_CAPACITY_LOCS_KEY, NumberTokens({HeldQuantity(BRIEFCASE_KEY_ITEM), keyCapacity}));
    const int tier = briefcases != nullptr ? briefcases->GetBriefcaseRarityValue(itemId) : -1;
    // Stars are switched off as well as on, since the previous briefcase may have had a higher
    // tier. A tier of 2 shows stars 1 and 2 and takes the colour at index 1 below; a tier of -1
    // shows none.
    for (int k = 0; k < BRIEFCASE_TIER_COUNT; ++k)
        m_tierStars[static_cast<std::size_t>(k)]->SetActive(k < tier);
    // A tier outside the colour list (an id without one gives -1) keeps the frame's colour.
    const auto* colors = Colors();
    if (colors != nullptr && tier >= 1 && static_cast<std::size_t>(tier) <= colors->BriefcaseTierColor.size())
        m_briefcaseIconFrame->SetColor(colors->BriefcaseTierColor[static_cast<std::size_t>(tier - 1)]);
    UpdateBriefcaseCostAndColor();
    m_briefcaseRect->SetActive(true, false);
}

// The quantity is stored first, as the button colours and the key cost are computed from it.
void VaultController::OnBriefcaseSliderValueChanged(float value)
{
    _currentOpenBriefcaseQuantity = Truncated(value);
    UpdateBriefcaseCostAndColor();
}

// Derives the button colours, the store button and the open button's key cost from the affordable
// count and the chosen quantity. With 3 affordable, a quantity of 3 colours subtract as enabled
// and add as disabled; a quantity of 1 does the reverse. Only colours change here, not whether a
// button can be pressed.
void VaultController::UpdateBriefcaseCostAndColor()
{
    const std::int32_t canAfford = _currentBriefcaseCanAfford;
    const std::int32_t quantity = _currentOpenBriefcaseQuantity;
    if (const auto* config = Colors())
    {
        const auto& colors = *config;
        const bool affordable = canAfford >= 1;
        m_subtractButtonBg->SetColor(affordable && quantity > 1 ? colors.BriefcaseOverviewButtonEnabled
                                                                : colors.BriefcaseOverviewButtonDisabled);
        m_addButtonBg->SetColor(affordable && quantity < canAfford ? colors.BriefcaseOverviewButtonEnabled
                                                                   : colors.BriefcaseOverviewButtonDisabled);
        m_openButtonBg->SetColor(affordable ? colors.BriefcaseOverviewButtonEnabled
                                            : colors.BriefcaseOverviewButtonDisabled);
        m_keyInfoBg->SetColor(affordable ? colors.BriefcaseOverviewButtonEnabled : colors.BriefcaseOverviewCantAfford);
    }
    // The store is offered only when not even one briefcase can be afforded.
    m_storeButton->SetActive(canAfford < 1);
    // The cost comes from the selected briefcase's template; without one the open button keeps its
    // last label.
    if (!_currentVaultItemProto || _currentVaultItemProto->TypeCase() != ItemKind::BriefcaseData)
        return;
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: a selection implies templates
    const auto* cost =
        templates != nullptr
            ? templates->TryGet<Protos::Gmt::CostBoxProto>(_currentVaultItemProto->BriefcaseData().RefCbpCostBox)
            : nullptr;
    const auto* vault = Core::Singleton<State::IVaultManager>::Get(); // Get: see above
    const int keysPerBriefcase =
        cost != nullptr && vault != nullptr ? vault->GetRequiredItemAmountInCostBox(cost, BRIEFCASE_KEY_ITEM) : 0;
    // Widened before multiplying, so the product cannot overflow 32 bits. At 2 keys per briefcase
    // and 4 briefcases the label gets 8; an unknown cost gives 0.
    m_openBriefcaseButton->SetText(OPEN_LABEL_LOCS_KEY,
                                   NumberTokens({static_cast<std::int64_t>(keysPerBriefcase) * quantity}));
}

// Requests the opening of the chosen number of briefcases. The affordable count is the one stored
// when the overview was filled, not a fresh count. On success the overview gives way to the reward
// sequence; on any other outcome it stays open.
void VaultController::OnOpenBriefcaseButton()
{
    if (!_currentItemId)
        return;
    const std::string itemId = *_currentItemId;
    if (_currentBriefcaseCanAfford < 1) // nothing affordable: the notice, and no request
    {
        m_cantAffordNotif->SetActive(true);
        Report({.Call = "briefcase", .ItemId = itemId, .Quantity = 0});
        return;
    }
    Protos::Rpc::OpenBriefcaseRequestProto request;
    request.BriefcaseRef = itemId;
    request.Quantity = _currentOpenBriefcaseQuantity;
    const Answer sent{.Call = "briefcase", .ItemId = itemId, .Quantity = _currentOpenBriefcaseQuantity};
    const std::weak_ptr<VaultController*> self = m_self;
    const auto result = SendVaultRequest<Protos::Rpc::OpenBriefcaseResponseProto>(
        request,
        [self, sent](const Protos::Rpc::OpenBriefcaseResponseProto& reply)
        {
            const auto alive = self.lock();
            if (alive == nullptr)
                return;
            auto& controller = **alive;
            Answer answer = sent;
            answer.Status = reply.Result;
            if (reply.Result == Protos::StatusCode::SUCCESS)
            {
                // The tabs are refilled and the overview is closed before the rewards are shown,
                // so the vault behind them is already up to date.
                controller.SetupAllTabs();
                controller.m_briefcaseRect->SetActive(false, false);
                controller.m_cantAffordNotif->SetActive(false);
                controller.ClearSelection();
                // A successful reply may come without rewards; an empty result then stands in, and
                // the steps below run unchanged.
                const Protos::Rpc::RewardBoxResultsProto rewards =
                    reply.Rewards.HasValue() ? *reply.Rewards : Protos::Rpc::RewardBoxResultsProto{};
                answer.RewardItems = rewards.Reward;
                // Sent before StartRewardSequence, so that the reward is cached when the sequence
                // starts.
                Core::StaticCh<Framework::EvtCacheSimpleReward>::Send(
                    Framework::EvtCacheSimpleReward(Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD, rewards, true));
                if (auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get()) // Get: see above
                    popups->StartRewardSequence(Framework::RewardDisplayType::SIMPLE);
            }
            // Reported for any status, but with reward items only after a success.
            controller.Report(std::move(answer));
        },
        [self, sent](const Platform::Network::RpcException&)
        {
            if (const auto alive = self.lock())
                (*alive)->Report(sent);
        });
    if (!result)
    {
        Log().Error("[OnOpenBriefcaseButton] The opening of {0} could not be sent", itemId);
        Report(sent);
    }
}

// Closes the overview together with its notice. SetSelectedItem calls it too when the item is
// gone, so it must also work while the overview is hidden.
void VaultController::OnCloseBriefcaseButton()
{
    m_briefcaseRect->SetActive(false, false);
    m_cantAffordNotif->SetActive(false);
    ClearSelection();
}

// The overview is closed and the selection cleared before the UI manager is looked up, so both
// happen even in a run without screens.
void VaultController::OnStoreButton()
{
    m_briefcaseRect->SetActive(false, false);
    ClearSelection();
    auto* ui = Core::Singleton<Framework::IUIManager>::Get(); // Get: a run without screens
    if (ui == nullptr)
        return;
    // The screen context tells the store which location to open, here the main store; the map
    // takes ownership of the wrapped value.
    Protos::Gmt::StoreLocationFeatureProto mainStore;
    mainStore.SetMainStore(true);
    Framework::UIScreenData::ContextMap context;
    context.emplace(std::string(UIScreenConst::StoreLocationFeature),
                    Framework::UIScreenHelper::GetStoreLocationScreenUIContextualData(std::move(mainStore)));
    ui->Push(std::make_shared<Framework::UIScreenData>(std::string(UIScreenConst::StoreId), std::move(context), true,
                                                       std::nullopt, false, std::string()));
}

// Only begins the exit: the panel is hidden and the hide animation is triggered, while the vault
// stays the current screen until OnHideComplete pops it.
void VaultController::OnBackButton()
{
    HideForms();
    m_selectedItemRect->SetActive(false, false);
    m_animator->SetTrigger(AnimatorHash(ANIMATOR_HIDE_PARAM));
}

void VaultController::OnHideComplete()
{
    Log().Info("Hide Complete");
    if (auto* ui = Core::Singleton<Framework::IUIManager>::Get()) // Get: a run without screens
        ui->Pop(false);
}

// Without an observer the answer is dropped. It is taken by value, so callers can move theirs in
// or pass a captured const one.
void VaultController::Report(Answer answer) const
{
    if (m_observer)
        m_observer(answer);
}

} // namespace Ruvadi::Economy::Vault
