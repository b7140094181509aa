#pragma once
// The screen "inbox": four tabs of lists (news, messages, overflow, read), a detail panel for a selected message with
// its reward rows and a collect button, and the news popup for a selected article. The news tab follows the
// newsfeed (refreshed by the newsfeed's fetch callback too); the overflow and read tabs follow the vault-overflow
// queue on every EvtInventoryUpdated and whenever a row's claim countdown ends; the messages tab has no source.
// Collect consumes the shown message; a reply without rewards (the vault is still full) opens the vault-expansion
// popup of the first vault item's type, or, when the message has no vault item, logs a warning naming the message
// and opens nothing. Made once by the UI framework; log group "ui.inbox_controller". Main thread only.
//
//     auto* inbox = dynamic_cast<InboxController*>(ui.GetController(InboxController::_controllerId));
//     inbox->SetCollectObserver([](const InboxController::CollectAnswer& a) { Print(a.MessageId, a.Rewards); });

#include "core/ChList.h"
#include "device/api/INewsfeedManager.h"
#include "device/marketing/NewsArticle.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "social/inbox/InboxRows.h"
#include "social/inbox/InboxTabs.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{
class RewardItemSubController;
}

namespace Ruvadi::Social::Inbox
{

class InboxController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* _controllerId = "InboxController";
    static constexpr const char* _inboxMessageIconPath = "icon_letter";
    static constexpr const char* _vaultOverglowMessageIconPath = "icon_vault";
    static constexpr const char* _messageSub = "messages_sub_";
    static constexpr const char* _selectedMsgItemsSub = "item_";
    static constexpr const char* ANIMATOR_VISIBILITY_PARAM = "Visible";
    static constexpr const char* kHideNotification = "inbox-hide";
    static constexpr std::array<const char*, 4> _listIds{"inbox_news_list", "inbox_messages_list",
                                                         "inbox_overflow_list", "inbox_read_list"};
    static constexpr std::size_t kTabs = static_cast<std::size_t>(InboxTabs::TAB_COUNT);

    // A collect's answer, for the road: the message and the reply's rewards (nothing: the call failed).
    struct CollectAnswer
    {
        std::string MessageId;
        std::optional<std::vector<Protos::Rpc::AwardedItemProto>> Rewards;
    };
    using CollectObserver = std::function<void(const CollectAnswer&)>;

    InboxController();
    ~InboxController() override;
    InboxController(const InboxController&) = delete;
    InboxController& operator=(const InboxController&) = delete;

    void SetCollectObserver(CollectObserver observer) { m_collectObserver = std::move(observer); }

    // The refresh: the news tab, then the messages, overflow and read tabs.
    void UpdateInfo();
    void UpdateNews();

    // A row's select button: the message shown in the detail panel.
    void OnMessageSelected(const std::string& messageId);
    void OnCollect();

    [[nodiscard]] std::size_t RowCount(InboxTabs tab) const;
    [[nodiscard]] const std::vector<std::shared_ptr<InboxNewsSubController>>& NewsRows() const
    {
        return _newsSubControllers;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<InboxMessageSubController>>& MessageRows(InboxTabs tab) const
    {
        return _messageSubControllers[static_cast<std::size_t>(tab)];
    }
    [[nodiscard]] const std::string& CurrentMessageId() const { return _currentMessageId; }
    [[nodiscard]] UI::Framework::ListElement& List(InboxTabs tab) const
    {
        return *_messageLists[static_cast<std::size_t>(tab)];
    }
    [[nodiscard]] UI::Framework::RectElement& NoMessageRect(InboxTabs tab) const
    {
        return *_noMsgRects[static_cast<std::size_t>(tab)];
    }
    [[nodiscard]] UI::Framework::RectElement& SelectedMessageRect() const { return *_selectedMessageRect; }
    [[nodiscard]] UI::Framework::ButtonElement& CollectButton() const { return *_selectedMsgCollectButton; }
    [[nodiscard]] UI::Framework::ButtonElement& CloseButton() const { return *_selectedMsgCloseButton; }
    [[nodiscard]] UI::Framework::ButtonElement& BackButton() const { return *_backButton; }
    [[nodiscard]] UI::Framework::ButtonElement& VaultButton() const { return *_vaultButton; }
    [[nodiscard]] UI::Framework::TextElement& SelectedTitle() const { return *_selectedMsgTitle; }
    [[nodiscard]] UI::Framework::TextElement& SelectedDescription() const { return *_selectedMsgDesc; }
    // How many times the tab's list was given its rows (each a rebuild of the list control).
    [[nodiscard]] int ListUpdates(InboxTabs tab) const { return m_listUpdates[static_cast<std::size_t>(tab)]; }
    [[nodiscard]] std::size_t RewardRowCount() const { return _selectedMsgItemsSC.size(); }
    [[nodiscard]] UI::Framework::AnimatorElement& Animator() const { return *_animator; }

private:
    void UpdateMessageTab(InboxTabs tab, const std::vector<std::string>& ids);
    void FillDetailPanel(const Protos::Inventory::ClientMessageProto& record);
    void OnNewsSelected(const Plexo::Newsfeed::NewsArticle& article);
    void OnBack();
    void HidePanel();
    void Report(CollectAnswer answer) const;

    std::shared_ptr<UI::Framework::ButtonElement> _backButton;
    std::shared_ptr<UI::Framework::ButtonElement> _vaultButton;
    std::shared_ptr<UI::Framework::ButtonElement> _sortButton;
    std::shared_ptr<UI::Framework::ButtonElement> _collectAllButton;
    std::shared_ptr<UI::Framework::ButtonElement> _markReadButton;
    std::shared_ptr<UI::Framework::ButtonElement> _selectedMsgCloseButton;
    std::shared_ptr<UI::Framework::ButtonElement> _selectedMsgCollectButton;
    std::shared_ptr<UI::Framework::ImageElement> _selectedMsgIcon;
    std::shared_ptr<UI::Framework::TextElement> _selectedMsgTitle;
    std::shared_ptr<UI::Framework::TextElement> _selectedMsgDesc;
    std::shared_ptr<UI::Framework::RectElement> _selectedMessageRect;
    std::array<std::shared_ptr<UI::Framework::RectElement>, kTabs> _noMsgRects;
    std::shared_ptr<UI::Framework::ListElement> _selectedMsgItems;
    std::vector<std::shared_ptr<UI::Screens::RewardItemSubController>> _selectedMsgItemsSC;
    std::array<std::shared_ptr<UI::Framework::ListElement>, kTabs> _messageLists;
    std::array<std::vector<std::shared_ptr<InboxMessageSubController>>, kTabs> _messageSubControllers;
    std::vector<std::shared_ptr<InboxNewsSubController>> _newsSubControllers;
    Core::ChList _subscriptions;
    std::string _currentMessageId;
    std::shared_ptr<UI::Framework::AnimatorElement> _animator;
    int _visibleHash = 0;
    std::array<int, kTabs> m_listUpdates{};

    Device::INewsfeedManager::FetchCallback m_newsRefresh;
    CollectObserver m_collectObserver;
    std::shared_ptr<InboxController*> m_self; // the replies' weak way back
};

inline constexpr UI::Framework::ControllerRegistrar kInboxControllerRow =
    UI::Framework::ControllerRegistrar::Of<InboxController>("Ruvadi.UI.Inbox.InboxController");

} // namespace Ruvadi::Social::Inbox
