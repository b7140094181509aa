#pragma once
// The two kinds of row of the inbox's lists. A message row ("{list}.messages_sub_{n}" under "InboxController")
// shows one client message: a vault overflow with its first two items and, while its claim is open, a countdown
// that runs each frame and, when the claim ends or the record goes, hides its timer, calls the screen once and
// stops; any other kind as a letter. A news row shows one newsfeed article. Rows are positional: the screen gives a
// row whatever message or article comes to its position. Main thread only.
//
//     auto row = std::make_shared<InboxMessageSubController>("inbox_overflow_list.messages_sub_0", "InboxController",
//                                                            id, onSelect, onCountdownEnd, /*isRead*/ false);

#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "device/marketing/NewsArticle.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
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

namespace Ruvadi::Social::Inbox
{

class InboxMessageSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* _unreadMsgLocsKey = "UI.Inbox.unread_text";
    static constexpr const char* _itemQuantityLocsKey = "UI.Item.Quantity";
    static constexpr const char* kVaultOverflowTitle = "Vault Overflow Rewards";
    static constexpr const char* kMessageTitle = "Inbox Message Title";

    using SelectAction = std::function<void(const std::string& messageId)>;
    using TimerFinished = std::function<void()>;

    InboxMessageSubController(std::string id, const std::string& parentControllerId, std::string messageId,
                              SelectAction onSelect, TimerFinished onTimerFinished, bool isRead);
    ~InboxMessageSubController() override;
    InboxMessageSubController(const InboxMessageSubController&) = delete;
    InboxMessageSubController& operator=(const InboxMessageSubController&) = delete;

    [[nodiscard]] const std::string& MessageId() const { return _messageId; }
    // The row shows another message and is filled again.
    void UpdateMessageId(std::string messageId);
    void Fill();
    // One frame of the claim countdown (registered with the frame loop while the claim is open).
    Core::RepeatCall Countdown(float frameTime);
    [[nodiscard]] bool CountingDown() const { return m_counting; }
    void Dispose() override;

    [[nodiscard]] UI::Framework::ImageElement& Icon() const { return *m_msgIcon; }
    [[nodiscard]] UI::Framework::ButtonElement& SelectButton() const { return *_selectButton; }
    [[nodiscard]] UI::Framework::TextElement& TitleText() const { return *_titleText; }
    [[nodiscard]] UI::Framework::TextElement& TimerText() const { return *m_timerText; }
    [[nodiscard]] UI::Framework::RectElement& RewardRect(int n) const
    {
        return n == 0 ? *m_rewardRect1 : *m_rewardRect2;
    }
    [[nodiscard]] UI::Framework::TextElement& QuantityText(int n) const { return n == 0 ? *m_quantity1 : *m_quantity2; }
    [[nodiscard]] UI::Framework::RectElement& UnreadRect() const { return *m_unreadRect; }

private:
    void StartCountdown();
    void StopCountdown();

    SelectAction _onSelectButton;
    TimerFinished _onMsgTimerFinished;
    std::string _messageId;
    bool m_counting = false;
    Core::ChList m_subscriptions;
    std::shared_ptr<UI::Framework::ImageElement> m_msgIcon;
    std::shared_ptr<UI::Framework::ButtonElement> _selectButton;
    std::shared_ptr<UI::Framework::TextElement> _titleText;
    std::shared_ptr<UI::Framework::TextElement> m_unreadText;
    std::shared_ptr<UI::Framework::TextElement> m_timerText;
    std::shared_ptr<UI::Framework::ImageElement> m_icon1;
    std::shared_ptr<UI::Framework::ImageElement> m_icon2;
    std::shared_ptr<UI::Framework::RectElement> m_rewardRect1;
    std::shared_ptr<UI::Framework::RectElement> m_rewardRect2;
    std::shared_ptr<UI::Framework::RectElement> m_unreadRect;
    std::shared_ptr<UI::Framework::TextElement> m_quantity1;
    std::shared_ptr<UI::Framework::TextElement> m_quantity2;
};

class InboxNewsSubController final : public UI::Framework::BaseSubController
{
public:
    using SelectAction = std::function<void(const Plexo::Newsfeed::NewsArticle& article)>;

    InboxNewsSubController(std::string id, const std::string& parentControllerId, Plexo::Newsfeed::NewsArticle article,
                           SelectAction onSelect);
    InboxNewsSubController(const InboxNewsSubController&) = delete;
    InboxNewsSubController& operator=(const InboxNewsSubController&) = delete;

    [[nodiscard]] const Plexo::Newsfeed::NewsArticle& Article() const { return _newsArticle; }
    void UpdateArticle(Plexo::Newsfeed::NewsArticle article);
    void Fill();
    void Dispose() override;

    [[nodiscard]] UI::Framework::ButtonElement& SelectButton() const { return *_selectButton; }
    [[nodiscard]] UI::Framework::TextElement& TitleText() const { return *_titleText; }
    [[nodiscard]] UI::Framework::TextElement& TimestampText() const { return *m_timestampText; }
    [[nodiscard]] UI::Framework::RectElement& UnreadBanner() const { return *m_unreadBanner; }

private:
    SelectAction _onSelectButton;
    Plexo::Newsfeed::NewsArticle _newsArticle;
    std::shared_ptr<UI::Framework::ImageElement> _image;
    std::shared_ptr<UI::Framework::ButtonElement> _selectButton;
    std::shared_ptr<UI::Framework::TextElement> _titleText;
    std::shared_ptr<UI::Framework::TextElement> m_descText;
    std::shared_ptr<UI::Framework::TextElement> m_unreadText;
    std::shared_ptr<UI::Framework::RectElement> m_unreadBanner;
    std::shared_ptr<UI::Framework::TextElement> m_timestampText;
};

// "MM.dd.yyyy" of a date-time's ticks (UTC calendar); empty for a date-time out of the calendar's range.
[[nodiscard]] std::string FormatNewsDate(std::int64_t ticks);

} // namespace Ruvadi::Social::Inbox
