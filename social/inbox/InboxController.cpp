/*
 * Drives the inbox screen: it keeps the lists of news, vault overflow and read messages in step
 * with the newsfeed and the message manager, and shows one selected message in a detail panel.
 * Inventory updates and a row's own request lead to UpdateInfo, newsfeed fetches to UpdateNews
 * alone. Rows are reused by position, and a list gets new data only when its row count changes.
 * Choosing a message row stores its id and fills the panel, from which OnCollect consumes the
 * message and reports the outcome. Callbacks that may outlive the controller hold a weak pointer
 * to m_self, which the destructor releases.
 */
#include "social/inbox/InboxController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "device/api/IPlexoWrapper.h"
#include "engine/tween/Animator.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "social/inbox/InboxElements.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IGmtManager.h"
#include "state/api/IMessageManager.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/EvtVaultExpansionPopup.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/screens/RewardItemSubController.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Social::Inbox
{
namespace
{

namespace Framework = UI::Framework;
using Core::Constants::UIScreenConst;
using Case = Protos::Inventory::ClientMessageProto::TypeOneofCase;
using ItemCase = Protos::Inventory::Messages::ClientMessageItem::TypeOneofCase;
using VaultOverflowKind = Protos::Inventory::Messages::VaultOverflowMessage;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.inbox_controller", Core::LogLevel::Error);
    return s_log;
}

const InboxElements kMake{InboxController::_controllerId};

// Builds the element id of a row from its list's id and its position: n = 3 gives the list id, a
// dot, the row prefix and 3. The id belongs to the position, not to the message, which is why rows
// can be refilled in place.
std::string RowId(std::size_t tab, std::size_t n)
{
    return Core::Format("{0}.{1}{2}", InboxController::_listIds[tab], InboxController::_messageSub, n);
}

// Answers false when there is no UI manager or no current screen, so callers need no checks of
// their own.
bool CurrentScreenIs(std::string_view screenId)
{
    const auto* ui = Core::Singleton<Framework::IUIManager>::Get(); // Get: a run without screens
    const auto current = ui != nullptr ? ui->CurrScreen() : nullptr;
    return current != nullptr && current->ScreenId() == screenId;
}

std::string KindName(const Protos::Inventory::ClientMessageProto& record)
{
    return std::string(Protocol::EnumNameOrNumber(record.TypeCase()));
}

// Hands the list a fresh vector of base pointers that shares ownership of the rows. Later pushes
// and pops on the controller's own vector do not reach that copy, so this must run again after
// each change in the number of rows.
template <class Row> void GiveRows(Framework::ListElement& list, const std::vector<std::shared_ptr<Row>>& rows)
{
    list.SetListData(
        std::make_shared<std::vector<std::shared_ptr<Framework::ISubController>>>(rows.begin(), rows.end()));
}

} // namespace

// m_self holds the address of this controller. Callbacks take a weak pointer to it and lock it
// before use; a lock keeps only that small holder alive, not the controller itself.
InboxController::InboxController() : BaseController(_controllerId), m_self(std::make_shared<InboxController*>(this))
{
    _backButton = kMake.Button("inbox_back_button", [this] { OnBack(); });
    _vaultButton = kMake.Button("inbox_vault_button",
                                []
                                {
                                    Core::Singleton<Framework::IUIManager>::Require().Push(
                                        std::make_shared<Framework::UIScreenData>(
                                            std::string(UIScreenConst::VaultId), Framework::UIScreenData::ContextMap{},
                                            true, std::nullopt, false, std::string()));
                                });
    _sortButton = kMake.Button("inbox_sort_button", {});
    _collectAllButton = kMake.Button("inbox_collect_all_button", {});
    _markReadButton = kMake.Button("inbox_mark_read_button", {});
    _selectedMsgCloseButton = kMake.Button("inbox_selected_msg_close_button", [this] { HidePanel(); });
    _selectedMsgCollectButton = kMake.Button("inbox_selected_msg_collect_button", [this] { OnCollect(); });
    _selectedMsgIcon = kMake.Image("inbox_selected_msg_icon");
    _selectedMsgTitle = kMake.Text("inbox_selected_msg_title");
    _selectedMsgDesc = kMake.Text("inbox_selected_msg_desc");
    _selectedMessageRect = kMake.Rect("inbox_selected_msg_rect", false);
    for (std::size_t t = 0; t < kTabs; ++t)
    {
        _noMsgRects[t] = kMake.Rect(Core::Format("inbox_no_msg_rect_{0}", t), false);
        _messageLists[t] =
            Framework::MakeElement<Framework::ListElement>(std::string(_listIds[t]), std::string(_controllerId));
    }
    _selectedMsgItems = Framework::MakeElement<Framework::ListElement>(std::string("inbox_selected_msg_items_list"),
                                                                       std::string(_controllerId));
    _animator =
        Framework::MakeElement<Framework::AnimatorElement>(std::string("inbox_animator"), std::string(_controllerId));
    _visibleHash = Engine::Animator::StringToHash(ANIMATOR_VISIBILITY_PARAM);

    // The subscriptions are gathered in one object so that a single Dispose in the destructor ends
    // them together. Their handlers capture this directly and rely on that.
    _subscriptions = Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([this](const State::EvtInventoryUpdated&)
                                                                           { UpdateInfo(); });
    _subscriptions.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&)
        {
            // The event is not tied to a screen. Without this test a back press elsewhere would
            // hide the inbox animator, and its hide notification would pop whatever screen is on
            // top.
            if (CurrentScreenIs(UIScreenConst::InboxId))
                OnBack();
        }));
    // The back leaves "Visible" false, which the next visit's animator would take again and hide at once.
    _subscriptions.Move(Core::StaticCh<Framework::EvtScreenOpened>::Subscribe(
        [this](const Framework::EvtScreenOpened& opened)
        {
            if (opened.ScreenId == UIScreenConst::InboxId)
                _animator->SetBool(_visibleHash, true);
        }));
    // Second half of leaving the screen: OnBack only clears the visibility flag, and the pop waits
    // for this notification from the animator.
    _animator->SubscribeToNotification(kHideNotification, [](const Framework::AnimatorUIControlNotification&)
                                       { Core::Singleton<Framework::IUIManager>::Require().Pop(false); });
    _animator->SetBool(_visibleHash, true);
    const std::weak_ptr<InboxController*> self = m_self;
    // Kept as a member because the destructor has to unregister with the same pointer that was
    // registered here.
    m_newsRefresh = std::make_shared<const std::function<void()>>(
        [self]
        {
            if (const auto alive = self.lock())
                (*alive)->UpdateNews();
        });
    if (auto* newsfeed = Core::Singleton<Device::INewsfeedManager>::Get()) // Get: a run without the newsfeed
        newsfeed->RegisterFetchCallback(m_newsRefresh);
    // Comes last because it uses the lists and empty-tab rects created above.
    UpdateInfo();
}

InboxController::~InboxController()
{
    // Looked up again rather than remembered, as the newsfeed manager may no longer be there.
    if (auto* newsfeed = Core::Singleton<Device::INewsfeedManager>::Get()) // Get: no newsfeed, nothing registered
        newsfeed->UnregisterFetchCallback(m_newsRefresh);
    _subscriptions.Dispose();
    // Rows are disposed explicitly because the list elements share ownership of them, so clearing
    // the vectors alone need not end them.
    for (auto& rows : _messageSubControllers)
        for (auto& row : rows)
            row->Dispose();
    // From here on the weak pointers held by rows, the news refresh and pending collect replies no
    // longer lock, so those callbacks return without touching the controller.
    m_self.reset();
}

// News rows live in their own vector because they have a different type, so that tab is counted
// separately.
std::size_t InboxController::RowCount(InboxTabs tab) const
{
    return tab == InboxTabs::NEWS ? _newsSubControllers.size() : MessageRows(tab).size();
}

// Rebuilds the tabs from current data and can be called at any time. The messages tab is given no
// ids, so it stays empty and shows its empty rect.
void InboxController::UpdateInfo()
{
    UpdateNews();
    UpdateMessageTab(InboxTabs::MESSAGES, {});
    // Without a manager the queue is empty, which clears the overflow and read tabs instead of
    // leaving old rows.
    const auto* messages = Core::Singleton<State::IMessageManager>::Get(); // Get: none before the state managers
    const auto queue = messages != nullptr ? messages->GetMessageQueueOfType(VaultOverflowKind::kMessageInfo)
                                           : std::vector<std::string>{};
    // Read once, so that all messages in this pass are sorted against the same moment.
    const std::int64_t now = NowMs();
    const auto tabs = SortIntoTabs(
        queue, [](const std::string& id) { return FindMessage(id); }, now);
    // Ids without a record or without an overflow part are only logged; they get no row.
    for ([[maybe_unused]] const auto& id : tabs.Missing)
        Log().Warning("no client message proto available");
    for ([[maybe_unused]] const auto& id : tabs.NoOverflowPart)
        Log().Trace("no vault overflow messages available");
    for ([[maybe_unused]] const auto& id : tabs.Overflow)
        Log().Trace("vault overflow message added to display");
    UpdateMessageTab(InboxTabs::OVERFLOW, tabs.Overflow);
    UpdateMessageTab(InboxTabs::READ, tabs.Read);
}

void InboxController::UpdateNews()
{
    const auto* newsfeed = Core::Singleton<Device::INewsfeedManager>::Get(); // Get: a run without the newsfeed
    auto articles = newsfeed != nullptr ? newsfeed->NewsFeed() : std::nullopt;
    if (!articles || articles->empty())
    {
        Log().Warning("newsfeed was null or empty");
        // A missing or empty feed leaves the existing rows in place. With three articles on
        // display they stay and the empty rect stays hidden; it appears only if there were no rows
        // to begin with.
        _noMsgRects[0]->SetActive(_newsSubControllers.empty(), false);
        return;
    }
    // Sorting has to come before the loop, because the index in the sorted feed decides which row
    // shows an article.
    SortNews(*articles);
    bool changed = false;
    const std::weak_ptr<InboxController*> self = m_self;
    for (std::size_t n = 0; n < articles->size(); ++n)
    {
        auto& article = (*articles)[n];
        // Logged before the article is moved into its row, after which its text can no longer be
        // relied on.
        Log().Trace("News Article: {0}, {1}", article.Title, article.Content);
        if (n < _newsSubControllers.size())
        {
            _newsSubControllers[n]->UpdateArticle(std::move(article));
            continue;
        }
        _newsSubControllers.push_back(
            std::make_shared<InboxNewsSubController>(RowId(0, n), _controllerId, std::move(article),
                                                     [self](const Plexo::Newsfeed::NewsArticle& selected)
                                                     {
                                                         if (const auto alive = self.lock())
                                                             (*alive)->OnNewsSelected(selected);
                                                     }));
        changed = true;
    }
    // Moving articles out did not change the size of the vector, so it is still the right target.
    // With five rows and three articles, the last two rows go.
    while (_newsSubControllers.size() > articles->size())
    {
        _newsSubControllers.back()->Dispose();
        _newsSubControllers.pop_back();
        changed = true;
    }
    // A feed of the same length only updates rows in place, which the list already holds, so it
    // needs no new data.
    if (changed)
    {
        GiveRows(*_messageLists[0], _newsSubControllers);
        ++m_listUpdates[0];
    }
    _noMsgRects[0]->SetActive(_newsSubControllers.empty(), false);
}

// Makes the rows of a tab match ids by position. With three rows and five ids, three rows are
// updated, two are added and the list is refreshed once; with no ids, all rows go and the empty
// rect is shown.
void InboxController::UpdateMessageTab(InboxTabs tab, const std::vector<std::string>& ids)
{
    const auto t = static_cast<std::size_t>(tab);
    auto& rows = _messageSubControllers[t];
    bool changed = false;
    const std::weak_ptr<InboxController*> self = m_self;
    for (std::size_t n = 0; n < ids.size(); ++n)
    {
        if (n < rows.size())
        {
            rows[n]->UpdateMessageId(ids[n]);
            continue;
        }
        auto row = std::make_shared<InboxMessageSubController>(
            RowId(t, n), _controllerId, ids[n],
            [self](const std::string& id)
            {
                if (const auto alive = self.lock())
                    (*alive)->OnMessageSelected(id);
            },
            [self]
            {
                if (const auto alive = self.lock())
                    (*alive)->UpdateInfo();
            },
            tab == InboxTabs::READ);
        // A new row is filled explicitly here, while a reused one gets its content through
        // UpdateMessageId.
        row->Fill();
        rows.push_back(std::move(row));
        changed = true;
    }
    while (rows.size() > ids.size())
    {
        // Disposed before it is dropped, because the list's own vector still holds the row until
        // GiveRows replaces it.
        rows.back()->Dispose();
        rows.pop_back();
        changed = true;
    }
    if (changed)
    {
        GiveRows(*_messageLists[t], rows);
        ++m_listUpdates[t];
    }
    _noMsgRects[t]->SetActive(rows.empty(), false);
}

void InboxController::OnNewsSelected(const Plexo::Newsfeed::NewsArticle& article)
{
    auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get(); // Get: a run without popups
    if (popups == nullptr)
        return;
    // The popup gets its own copy, since the row behind the reference may be given another article
    // while the popup is open. The article is marked as read only when the popup runs the
    // callback.
    popups->ShowNewsPopup(
        std::make_shared<const Plexo::Newsfeed::NewsArticle>(article),
        [](const Plexo::Newsfeed::NewsArticle& read)
        { Core::Singleton<Device::IPlexoWrapper>::Require().MarkArticleRead(read); },
        false);
}

void InboxController::OnMessageSelected(const std::string& messageId)
{
    // Stored before the lookup, so OnCollect works on the latest choice. If the record is missing,
    // the panel is left as it was, and OnCollect looks the id up again for itself.
    _currentMessageId = messageId;
    const auto* record = FindMessage(messageId);
    if (record == nullptr)
    {
        Log().Warning("no client message proto found");
        return;
    }
    // Filled before it is shown, so the panel does not appear with the previous message's content.
    FillDetailPanel(*record);
    _selectedMessageRect->SetActive(true, false);
}

void InboxController::FillDetailPanel(const Protos::Inventory::ClientMessageProto& record)
{
    if (record.TypeCase() != Case::VaultOverflow)
    {
        _selectedMsgIcon->SetImageFromAtlas(_inboxMessageIconPath, "atlas_root");
        _selectedMsgTitle->SetText(InboxMessageSubController::kMessageTitle, {});
        _selectedMsgDesc->SetText("Temp description for message", {});
        // Only vault overflow messages can be collected, and OnCollect checks the type again.
        _selectedMsgCollectButton->SetActive(false);
        return;
    }
    _selectedMsgIcon->SetImageFromAtlas(_vaultOverglowMessageIconPath, "atlas_root");
    _selectedMsgTitle->SetText(InboxMessageSubController::kVaultOverflowTitle, {});
    _selectedMsgDesc->SetText("Collect the vault overflow rewards", {});
    // Counts only the vault items, not the position in Items. For a vault item, another kind and a
    // vault item, k ends at 2 and the rows are numbered 0 and 1 without a gap.
    std::size_t k = 0;
    bool changed = false;
    for (const auto& item : record.VaultOverflow().Items)
    {
        if (item.TypeCase() != ItemCase::PlayerVaultItem)
            continue;
        Protos::Inventory::RuvadiInventoryItemProto wrapped;
        wrapped.MutablePlayerVaultItem() = item.PlayerVaultItem();
        if (k < _selectedMsgItemsSC.size())
            _selectedMsgItemsSC[k]->UpdateItem(std::move(wrapped));
        else
        {
            _selectedMsgItemsSC.push_back(std::make_shared<UI::Screens::RewardItemSubController>(
                Core::Format("inbox_selected_msg_items_list.{0}{1}", _selectedMsgItemsSub, k), _controllerId,
                std::move(wrapped)));
            changed = true;
        }
        ++k;
    }
    while (_selectedMsgItemsSC.size() > k)
    {
        _selectedMsgItemsSC.back()->Dispose();
        _selectedMsgItemsSC.pop_back();
        changed = true;
    }
    if (changed)
        GiveRows(*_selectedMsgItems, _selectedMsgItemsSC);
    // Being an overflow message is not enough: CanCollect decides with the current time whether
    // the button is offered.
    _selectedMsgCollectButton->SetActive(CanCollect(record, NowMs()));
}

// Looks the record up again by id instead of keeping a pointer from the selection, as the
// inventory may have changed since. The early returns send no request and report nothing to the
// observer.
void InboxController::OnCollect()
{
    const auto* record = FindMessage(_currentMessageId);
    if (record == nullptr)
    {
        Log().Warning("no client message proto found");
        return;
    }
    if (record->TypeCase() != Case::VaultOverflow)
    {
        Log().Warning("client message of type {0} is not supported, must be vault overflow for this operation",
                      KindName(*record));
        return;
    }
    auto* messages = Core::Singleton<State::IMessageManager>::Get(); // Get: none before the state managers
    if (messages == nullptr)
        return;
    // Blocks a second press while the request is running. It comes after the checks because only
    // the two reply callbacks turn the button on again.
    _selectedMsgCollectButton->SetInteractable(false);
    // Copied because the player may select another message before the reply arrives, which changes
    // _currentMessageId.
    const std::string id = _currentMessageId;
    // The record may go with the reply's delta: the vault item is taken now.
    const auto vaultItemId = FirstVaultItemId(*record);
    const std::weak_ptr<InboxController*> self = m_self;
    messages->ConsumeMessage(
        VaultOverflowKind::kMessageInfo, id,
        [self, id, vaultItemId](const Protos::Rpc::ConsumeMessageResponseProto& reply)
        {
            const auto alive = self.lock();
            if (alive == nullptr)
                return;
            auto& inbox = **alive;
            inbox._selectedMsgCollectButton->SetInteractable(true);
            // Rewards mean the message was collected, so the tabs are refreshed and the panel
            // closes. A reply without rewards leaves the panel open and leads to the vault
            // expansion popup for the vault type of the first vault item.
            if (!reply.Rewards.empty())
            {
                inbox.UpdateInfo();
                inbox.HidePanel();
            }
            else if (!vaultItemId)
                Log().Warning("vault overflow message {0} came back without rewards and holds no vault item: no "
                              "vault to expand",
                              id);
            else
            {
                const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates
                const auto* item = gmt != nullptr ? gmt->TryGet<Protos::Gmt::VaultItemProto>(*vaultItemId) : nullptr;
                if (item == nullptr)
                    Log().Warning("vault overflow message {0}: no vault item template {1}", id, *vaultItemId);
                else
                    Core::StaticCh<Framework::EvtVaultExpansionPopup>::Send(
                        Framework::EvtVaultExpansionPopup{.VaultTypeId = item->RefVtVaultType});
            }
            // Sent last, so the observer sees the inbox after its update. An empty reward list
            // means the call was answered without rewards, while the failure callback reports no
            // list at all.
            inbox.Report(CollectAnswer{.MessageId = id, .Rewards = reply.Rewards});
        },
        [self, id](const std::string& error)
        {
            const auto alive = self.lock();
            if (alive == nullptr)
                return;
            (*alive)->_selectedMsgCollectButton->SetInteractable(true);
            Log().Warning("could not consume vault overflow message, exception occured: {0}", error);
            (*alive)->Report(CollectAnswer{.MessageId = id, .Rewards = std::nullopt});
        });
}

void InboxController::HidePanel()
{
    // Hides the panel only; the selected id stays, and a running collect request goes on.
    _selectedMessageRect->SetActive(false, false);
}

void InboxController::OnBack()
{
    // The panel is closed as well, so the next visit does not open with the old message on top.
    HidePanel();
    _animator->SetBool(_visibleHash, false);
}

void InboxController::Report(CollectAnswer answer) const
{
    // A copy runs: an observer may set the next one (or none) while it runs, which would destroy it mid-call.
    if (const CollectObserver observer = m_collectObserver)
        observer(answer);
}

} // namespace Ruvadi::Social::Inbox
