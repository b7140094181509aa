/*
 * Turns client message records and news articles into what the inbox's rows show. A message row
 * keeps an id, not a record: Fill and the per-frame Countdown each look the record up again, so a
 * changed or vanished record is noticed at the next use. m_counting ties the row to the frame
 * loop: set when Countdown is registered, cleared when Countdown ends itself or StopCountdown
 * removes it. The message row's constructor does not call Fill, so the owner must do so, or call
 * UpdateMessageId, before the message appears. A news row holds its own copy of the article and
 * fills itself on construction.
 */
#include "social/inbox/InboxRows.h"

#include "core/EvtPlayerLogout.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "social/inbox/InboxElements.h"
#include "social/inbox/InboxTabs.h"
#include "state/api/IClockManager.h"
#include "state/api/IInventoryManager.h"
#include "ui/screens/PopupUtils.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace Ruvadi::Social::Inbox
{
namespace
{
using Case = Protos::Inventory::ClientMessageProto::TypeOneofCase;
using ItemCase = Protos::Inventory::Messages::ClientMessageItem::TypeOneofCase;
constexpr const char* kAtlas = "atlas_root";
constexpr const char* kVaultIcon = "icon_vault";
constexpr const char* kLetterIcon = "icon_letter";
} // namespace

const Protos::Inventory::ClientMessageProto* FindMessage(const std::string& id)
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the state managers
    return inventory != nullptr ? inventory->Get<Protos::Inventory::ClientMessageProto>(id) : nullptr;
}

std::int64_t NowMs()
{
    const auto* clock = Core::Singleton<State::IClockManager>::Get(); // Get: see above
    return clock != nullptr ? static_cast<std::int64_t>(clock->GetNowUtcInMilliseconds()) : 0;
}

UI::Framework::TextReferenceList NumberToken(std::int64_t number)
{
    return std::make_shared<const std::vector<UI::Framework::TextReference>>(
        std::vector<UI::Framework::TextReference>{{UI::Framework::TokenTypeEnum::Number, std::to_string(number)}});
}

std::string FormatNewsDate(std::int64_t ticks)
{
    // Rejecting negative ticks also matters for the division below, which truncates toward zero
    // and would put a negative time on the wrong day.
    if (ticks < 0 || ticks > Plexo::Newsfeed::DateTime::kMaxTicks)
        return std::string();
    // Whole days since 1 January 1970, negative for earlier dates; the time of day is cut off.
    // Ticks one and a half days past the epoch give 1, which prints as "01.02.1970", month first.
    const std::int64_t days = ticks / Plexo::Newsfeed::DateTime::kTicksPerDay -
                              Plexo::Newsfeed::DateTime::kUnixEpochTicks / Plexo::Newsfeed::DateTime::kTicksPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

// ---- message row

InboxMessageSubController::InboxMessageSubController(std::string id, const std::string& parentControllerId,
                                                     std::string messageId, SelectAction onSelect,
                                                     TimerFinished onTimerFinished, bool isRead)
    : BaseSubController(std::move(id)), _onSelectButton(std::move(onSelect)),
      _onMsgTimerFinished(std::move(onTimerFinished)), _messageId(std::move(messageId))
{
    // The unread marks are set from isRead here and nowhere else in the row, so giving the row
    // another message does not change them.
    const InboxElements make{parentControllerId};
    m_msgIcon = make.Image(ElementId("msg_icon"));
    // The lambda reads _messageId at the click, so after UpdateMessageId the same button selects
    // the new message. After Dispose the action is empty and a click does nothing.
    _selectButton = make.Button(ElementId("select_button"),
                                [this]
                                {
                                    if (_onSelectButton)
                                        _onSelectButton(_messageId);
                                });
    _titleText = make.Text(ElementId("title_text"));
    m_unreadText = make.Text(ElementId("unread_text"));
    m_unreadText->SetText(_unreadMsgLocsKey, {});
    m_timerText = make.Text(ElementId("timer_text"));
    m_icon1 = make.Image(ElementId("icon1"));
    m_icon2 = make.Image(ElementId("icon2"));
    m_rewardRect1 = make.Rect(ElementId("reward_rect_1"), false);
    m_rewardRect2 = make.Rect(ElementId("reward_rect_2"), false);
    m_unreadRect = make.Rect(ElementId("unread_rect"), !isRead);
    m_unreadText->SetActive(!isRead);
    m_quantity1 = make.Text(ElementId("quantity_text1"));
    m_quantity2 = make.Text(ElementId("quantity_text2"));
    StopCountdown(); // a new row starts without a countdown
    // Logout ends the countdown without calling the timer-finished action, unlike a claim that
    // runs out.
    m_subscriptions =
        Core::StaticCh<Core::EvtPlayerLogout>::Subscribe([this](const Core::EvtPlayerLogout&) { StopCountdown(); });
}

InboxMessageSubController::~InboxMessageSubController()
{
    Dispose();
}

// Also run by the destructor, so it must work on a row the screen has already disposed. The frame
// loop and the logout channel both call into this row, so both ties have to be cut before it is
// destroyed.
void InboxMessageSubController::Dispose()
{
    StopCountdown();
    m_subscriptions.Dispose();
    _onSelectButton = nullptr;
    _onMsgTimerFinished = nullptr;
}

void InboxMessageSubController::UpdateMessageId(std::string messageId)
{
    _messageId = std::move(messageId);
    Fill();
}

void InboxMessageSubController::Fill()
{
    // Rows are reused for other messages, so both reward slots are hidden first; otherwise a
    // letter, or an overflow with one item, would keep showing the earlier message's rewards.
    m_rewardRect1->SetActive(false, false);
    m_rewardRect2->SetActive(false, false);
    const auto* record = FindMessage(_messageId);
    // A countdown left over from an earlier message is not stopped here. Its next frame finds no
    // open overflow under the new id, hides the timer and finishes.
    if (record == nullptr || record->TypeCase() != Case::VaultOverflow)
    {
        m_msgIcon->SetImageFromAtlas(kLetterIcon, kAtlas);
        _titleText->SetText(kMessageTitle, {});
        return;
    }
    m_msgIcon->SetImageFromAtlas(kVaultIcon, kAtlas);
    _titleText->SetText(kVaultOverflowTitle, {});
    // If the row is already counting, StartCountdown does nothing and the running countdown simply
    // follows the new _messageId.
    if (ClaimOpen(*record, NowMs()))
        StartCountdown();
    const auto& items = record->VaultOverflow().Items;
    // Slot n belongs to item n and gaps are not closed up: if item 0 is of another kind and item 1
    // is a vault item, the first slot stays hidden and the second is shown. Items from the third
    // on are not shown.
    for (int n = 0; n < 2 && n < static_cast<int>(items.size()); ++n)
    {
        const auto& item = items[static_cast<std::size_t>(n)];
        if (item.TypeCase() != ItemCase::PlayerVaultItem) // a row shows vault items only
            continue;
        RewardRect(n).SetActive(true, false);
        (n == 0 ? *m_icon1 : *m_icon2)
            .SetImagePath(UI::Screens::PopupUtils::GetRewardImagePath(item.PlayerVaultItem().RefViId), {});
        QuantityText(n).SetText(_itemQuantityLocsKey, NumberToken(item.PlayerVaultItem().Quantity));
    }
}

// Runs once per frame while registered. The clock is read once, so the open check and the time
// left refer to the same moment.
Core::RepeatCall InboxMessageSubController::Countdown(float /*frameTime*/)
{
    const auto* record = FindMessage(_messageId);
    const std::int64_t now = NowMs();
    if (record == nullptr || record->TypeCase() != Case::VaultOverflow || !ClaimOpen(*record, now))
    {
        m_timerText->SetActive(false);
        // Cleared before the action runs, so that a refill made from the action is not turned away
        // by StartCountdown's check.
        m_counting = false; // the loop drops this registration on Done
        if (_onMsgTimerFinished)
            _onMsgTimerFinished();
        return Core::RepeatCall::Done;
    }
    // Milliseconds until the claim ends. The division by 1000 below drops the fraction: 61,900 ms
    // left is passed on as 61 seconds, and the last 999 ms as 0.
    const auto leftMs =
        static_cast<std::int64_t>(record->VaultOverflow().ClaimExpiry - static_cast<std::uint64_t>(now));
    m_timerText->SetActive(true);
    m_timerText->SetText(Core::Singleton<State::IClockManager>::Require().GetTimeLeftStr(leftMs / 1000), {});
    return Core::RepeatCall::Again;
}

void InboxMessageSubController::StartCountdown()
{
    // Keeps the row to a single registration, however often Fill runs.
    if (m_counting)
        return;
    // Without a loop m_counting stays false, so StopCountdown will not ask for a loop that does
    // not exist.
    if (auto* loop = Core::Singleton<Core::IUpdateManager>::Get()) // Get: a run without a frame loop
    {
        loop->Add(Core::UpdateFunc::Of<&InboxMessageSubController::Countdown>(*this));
        m_counting = true;
    }
}

// Can be called at any time and repeatedly: when the row is not counting it touches no loop. The
// timer text is left as it is.
void InboxMessageSubController::StopCountdown()
{
    // Counting only ever began on a frame loop, which outlives the screens' rows.
    if (m_counting)
        Core::Singleton<Core::IUpdateManager>::Require().Remove(
            Core::UpdateFunc::Of<&InboxMessageSubController::Countdown>(*this));
    m_counting = false;
}

// ---- news row

InboxNewsSubController::InboxNewsSubController(std::string id, const std::string& parentControllerId,
                                               Plexo::Newsfeed::NewsArticle article, SelectAction onSelect)
    : BaseSubController(std::move(id)), _onSelectButton(std::move(onSelect)), _newsArticle(std::move(article))
{
    const InboxElements make{parentControllerId};
    _image = make.Image(ElementId("image"));
    // The action runs first and receives the row's own article by reference. Afterwards just the
    // banner is hidden; the article's IsRead is unchanged, so a later Fill sets the banner from it
    // again.
    _selectButton = make.Button(ElementId("select_button"),
                                [this]
                                {
                                    if (_onSelectButton)
                                        _onSelectButton(_newsArticle);
                                    m_unreadBanner->SetActive(false, false);
                                });
    _titleText = make.Text(ElementId("title_text"));
    m_descText = make.Text(ElementId("desc_text"));
    m_unreadText = make.Text(ElementId("unread_text"));
    m_unreadText->SetText(InboxMessageSubController::_unreadMsgLocsKey, {});
    m_unreadBanner = make.Rect(ElementId("unread_banner"), false);
    m_timestampText = make.Text(ElementId("timestamp_text"));
    Fill();
}

void InboxNewsSubController::UpdateArticle(Plexo::Newsfeed::NewsArticle article)
{
    _newsArticle = std::move(article);
    Fill();
}

void InboxNewsSubController::Fill()
{
    _titleText->SetText(_newsArticle.Title, {});
    m_descText->SetText(_newsArticle.PreviewText, {});
    m_unreadBanner->SetActive(!_newsArticle.IsRead, false);
    if (!_newsArticle.ThumbnailImageUrl.empty())
        _image->SetImageURL(_newsArticle.ThumbnailImageUrl, {}, {});
    // An article without time metadata gets an empty timestamp, the same result as a date out of
    // range, so a reused row does not keep the earlier date.
    m_timestampText->SetText(
        _newsArticle.TimeMetadata ? FormatNewsDate(_newsArticle.TimeMetadata->CreatedTime.Ticks) : std::string(), {});
}

void InboxNewsSubController::Dispose()
{
    _onSelectButton = nullptr;
}

} // namespace Ruvadi::Social::Inbox
